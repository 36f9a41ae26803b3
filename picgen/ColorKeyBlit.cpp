// The colour-key stamp: a mountain landscape and a plane in one shared
// 256-colour table; index 0 is the key, never used by the landscape.
#include <algorithm>
#include <cmath>
#include <vector>

#include "picgen/Colour.h"
#include "picgen/Dither.h"
#include "picgen/Noise.h"
#include "picgen/PictureSet.h"
#include "picgen/SidePlane.h"

namespace {

// Widths that are not multiples of 4, so every row of both files is padded.
constexpr int kMountWidth = 453, kMountHeight = 206;
constexpr int kPlaneSize = 61;

// Table layout: the key at index 0, the plane's colours drawn by index, then the landscape.
enum PlaneEntry : uint8_t {
    kBody = 1, kBodyShade, kBodyLight, kBodyLine, kWing, kWingShade, kWingLight, kWingLine,
    kCanopy, kCanopyLight, kCanopyLine, kPropeller, kSpinner, kWheel, kWheelHub, kFirstLandscape,
};

const PlaneLivery kLivery = {
    kBody, kBodyShade, kBodyLight, kBodyLine,
    kWing, kWingShade, kWingLight, kWingLine,
    kCanopy, kCanopyLight, kCanopyLine,
    kPropeller, kSpinner,
    kWheel, kWheelHub,
};

std::vector<TRGBQuad> SharedTable() {
    std::vector<TRGBQuad> table = {
        Quad({0, 0, 0}),                                                                     // key
        Quad({206, 32, 36}),   Quad({126, 14, 24}),   Quad({255, 132, 118}), Quad({72, 8, 18}),   // body
        Quad({236, 236, 242}), Quad({150, 156, 172}), Quad({255, 255, 255}), Quad({78, 84, 102}), // wing
        Quad({92, 170, 222}),  Quad({222, 246, 255}), Quad({30, 58, 104}),                        // canopy
        Quad({64, 64, 70}),    Quad({244, 200, 40}),                                              // propeller
        Quad({38, 38, 44}),    Quad({172, 172, 176}),                                             // wheel
    };
    auto add = [&](const std::vector<Rgb>& keys, int count) {
        for (const TRGBQuad& q : Ramp(keys, count)) table.push_back(q);
    };
    add({{58, 104, 188}, {120, 164, 222}, {206, 224, 242}}, 56);      // sky
    add({{92, 112, 150}, {150, 166, 196}, {206, 214, 232}}, 32);      // distant range in haze
    add({{50, 44, 46}, {104, 92, 86}, {160, 148, 136}}, 40);          // rock
    add({{118, 136, 176}, {196, 208, 232}, {255, 255, 255}}, 36);     // snow, shadow to sun
    add({{14, 40, 22}, {34, 86, 40}, {70, 130, 52}}, 40);             // forest
    add({{86, 140, 58}, {150, 186, 82}, {206, 214, 120}}, 36);        // meadow
    return table;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Height of a ridge above the bottom edge at column x: peaks with noise.
double Ridge(double x, const std::vector<Point>& peaks, double slope, uint32_t seed, double roughness) {
    double top = 1e9;
    for (const Point& p : peaks) top = std::min(top, p.y + std::fabs(x - p.x) * slope);
    return top + roughness * (FractalNoise(x / 18.0, 0.5, 5, seed) - 0.5);
}

Raster Mountains() {
    const std::vector<Point> farPeaks = {{40, 70}, {150, 62}, {260, 80}, {390, 58}, {470, 74}};
    const std::vector<Point> nearPeaks = {{110, 40}, {300, 30}};
    ColourField field(kMountWidth, kMountHeight);
    for (int y = 0; y < kMountHeight; ++y)
        for (int x = 0; x < kMountWidth; ++x) {
            double t = Clamp01(y / 140.0);
            Rgb c = Mix(Mix(Rgb{58, 104, 188}, Rgb{120, 164, 222}, Clamp01(t * 2)), Rgb{206, 224, 242}, Clamp01(t * 2 - 1));
            double farTop = Ridge(x, farPeaks, 0.55, 51, 22);
            if (y >= farTop) {
                double haze = Clamp01((y - farTop) / 60);
                c = Mix(Rgb{168, 180, 208}, Rgb{112, 128, 164}, haze);
            }
            double nearTop = Ridge(x, nearPeaks, 0.75, 52, 30);
            if (y >= nearTop) {
                const Point& peak = std::fabs(x - nearPeaks[0].x) < std::fabs(x - nearPeaks[1].x) ? nearPeaks[0] : nearPeaks[1];
                // Gullies run down the fall lines, parallel to the flanks.
                double side = x < peak.x ? -1 : 1;
                double along = (side * (x - peak.x) + 0.75 * (y - peak.y)) / 1.25;
                double across = (0.75 * side * (x - peak.x) - (y - peak.y)) / 1.25;
                double gully = FractalNoise(across / 3.5, along / 30.0, 4, 53) - 0.5;
                // The sun is low on the left: left flanks lit, right flanks in shade.
                double lit = Clamp01(0.5 - 0.35 * std::tanh((x - peak.x) / 18) + 1.1 * gully);
                double snowLine = 88 + 30 * (FractalNoise(x / 25.0, 3.5, 4, 54) - 0.5) + 40 * gully;
                if (y < snowLine)
                    c = Mix(Rgb{118, 136, 176}, Rgb{255, 255, 255}, lit);
                else
                    c = Mix(Rgb{50, 44, 46}, Rgb{160, 148, 136}, Clamp01(lit * 0.85 + 0.1 * (FractalNoise(x / 5.0, y / 5.0, 3, 60) - 0.5)));
            }
            double forestTop = 150 + 14 * (FractalNoise(x / 30.0, 7.5, 4, 55) - 0.5);
            double treeTips = 5 * (FractalNoise(x / 2.5, 1.5, 2, 56) - 0.5);
            if (y >= forestTop + treeTips) {
                double shade = FractalNoise(x / 3.0, y / 5.0, 3, 57);
                c = Mix(Rgb{14, 40, 22}, Rgb{70, 130, 52}, Clamp01(shade * 1.2 - 0.1 + (y - forestTop) / 80));
            }
            double meadowTop = 186 + 6 * (FractalNoise(x / 40.0, 9.5, 3, 58) - 0.5);
            if (y >= meadowTop) c = Mix(Rgb{150, 186, 82}, Rgb{86, 140, 58}, Clamp01((y - meadowTop) / 20 + 0.3 * (FractalNoise(x / 6.0, y / 3.0, 2, 59) - 0.5)));
            field.At(x, y) = c;
        }
    return Quantize(field, SharedTable(), DitherKind::Diffusion, 0, kFirstLandscape);
}

}  // namespace

PictureSet ColorKeyBlitPictures() {
    return {
        BitmapFile("Mount.bmp", Mountains(), 8),
        BitmapFile("Plane.bmp", DrawSidePlane(kPlaneSize, Propeller::Long, kLivery, SharedTable()), 8),
    };
}
