#pragma once
// Lengths on a report page are millimetres. The design works at screen scale,
// 96 pixels per inch: a report component 485 pixels wide is a page 128.27 mm
// wide, and widths the engine derives (columns) are whole design pixels.
#include <cmath>

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kDesignPixelsPerInch = 96.0;

inline double MmToDesignPixels(double mm) { return mm * kDesignPixelsPerInch / kMmPerInch; }
inline double DesignPixelsToMm(double pixels) { return pixels * kMmPerInch / kDesignPixelsPerInch; }
inline double PointsToMm(double points) { return points * kMmPerInch / kPointsPerInch; }
// The whole design pixels a length holds, as millimetres (a small allowance
// keeps a length given as whole pixels from losing one to rounding).
inline double SnapToDesignPixels(double mm) { return DesignPixelsToMm(std::floor(MmToDesignPixels(mm) + 1e-6)); }

// A box in millimetres: left and top from the page's (or band's) corner.
struct TMmRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
    bool operator==(const TMmRect&) const = default;
};
