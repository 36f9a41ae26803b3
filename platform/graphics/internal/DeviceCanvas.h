#pragma once
// A canvas over a device measured in lengths: a printer, a PDF file, a
// preview page. Its coordinates count a unit of length, so the same drawing
// has the same size in millimetres at any resolution; fonts keep their size in
// points. For the platform's own use (the report engine draws its pages
// through it); programs see it as a TCanvas.
#include <memory>

#include "platform/graphics/Canvas.h"

class QPaintDevice;
class QPainter;
class QPen;
class QPointF;
class QPolygonF;
class QRectF;

// Units of length, as how many make an inch.
inline constexpr int kHundredthsOfMillimetre = 2540;
inline constexpr int kPoints = 72;
inline constexpr int kScreenPixels = 96;

// A page's size in millimetres.
struct TPageSize {
    double Width = 210;
    double Height = 297;
};

class DeviceCanvas : public TCanvas {
public:
    // Paints on device from now until End; one unit is 1 / unitsPerInch inch
    // and (0, 0) is the device's top left. The font starts at 8 points.
    DeviceCanvas(QPaintDevice& device, int unitsPerInch);
    ~DeviceCanvas() override;

    // Goes on to a fresh page of a printer or PDF writer.
    void NewPage();
    // Finishes painting; a paged device then writes out its last page.
    void End();

    // Pens draw as wide as their Width in units, at least one device pixel;
    // dashes are as long as on a screen pixel pen, scaled up with wider pens.
    // Mix modes and copy modes other than copying apply on preview images
    // only: paper cannot combine with what is already there, so there every
    // pen copies, but for pmNop, which draws nothing.
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src) override;
    void FillRect(const TRect& r) override;
    // The pen's line runs along the rectangle's edges.
    void Rectangle(int left, int top, int right, int bottom) override;
    using TCanvas::Rectangle;
    void Ellipse(int left, int top, int right, int bottom) override;
    using TCanvas::Ellipse;
    // Starts a new line: the dashes of a styled pen begin afresh.
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) override;
    void TextRect(const TRect& r, int x, int y, const String& text) override;
    int TextWidth(const String& text) const override;
    int TextHeight(const String& text) const override;
    int TextAscent() const override;
    // A preview image's colour at the point; -1 on a printer or PDF.
    TColor Pixel(int x, int y) override;
    // Fills the unit square at the point.
    void SetPixel(int x, int y, TColor color) override;
    // The whole page as the device has it (a PDF file's, to whole points).
    TRect ClipRect() override;
    void DrawPixels(const TRect& dest, const Dib& pixels, const TRect& src, TCopyMode rop,
                    std::optional<TColor> transparent) override;
    void PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint) override;

private:
    QPainter& Painter() const;
    QPointF ToDevice(int x, int y) const;
    QRectF ToDevice(const TRect& r) const;
    QPolygonF ToDevice(const std::vector<TPoint>& points) const;
    QPen DevicePen() const;
    // Sets the pen's mode where the device can combine, and the pen or none.
    void PreparePen(bool sharpCorners);
    void PrepareBrush();

    QPaintDevice& device_;
    int unitsPerInch_;
    double scaleX_, scaleY_;  // device pixels per unit
    double dashTravel_ = 0;   // device pixels drawn since MoveTo
    std::unique_ptr<QPainter> painter_;
};
