// The palette editor: the two arrow markers, the window icon, and 256-colour
// pictures to open: a ramp that shows its palette column by column, and a
// sunset whose palette runs in smooth ramps.
#include <algorithm>
#include <cmath>
#include <vector>

#include "picgen/Colour.h"
#include "picgen/Dither.h"
#include "picgen/Noise.h"
#include "picgen/PictureSet.h"

namespace {

constexpr int kArrowSize = 15;
constexpr int kApexColumn = 7, kApexRow = 1, kBaseWidth = 13;
constexpr int kRampWidth = 256, kRampHeight = 64;
constexpr int kSunsetWidth = 320, kSunsetHeight = 200;

// An upward triangle, apex at column 7, base 13 pixels wide, on silver.
Raster Arrow(uint8_t fill, uint8_t edge) {
    Raster arrow(kArrowSize, kArrowSize, StandardPalette(), kSilver);
    int rows = (kBaseWidth + 1) / 2;
    for (int r = 0; r < rows; ++r) {
        int y = kApexRow + r;
        arrow.FillRect(kApexColumn - r, y, kApexColumn + r + 1, y + 1, fill);
        arrow.Set(kApexColumn + r, y, edge);  // shaded right flank
    }
    arrow.FillRect(kApexColumn - rows + 1, kApexRow + rows - 1, kApexColumn + rows, kApexRow + rows, edge);
    return arrow;
}

// The 16 colours as a 4 x 4 grid of swatches in index order, framed in black.
void SwatchIcon(Raster& icon, Raster& transparent) {
    icon.Fill(kBlack);
    for (int i = 0; i < 16; ++i) {
        int column = i % 4, row = i / 4;
        int x = 1 + 4 * column, y = 1 + 4 * row;
        // The last column and row are a pixel narrower so the frame closes.
        icon.FillRect(x, y, x + (column == 3 ? 2 : 3), y + (row == 3 ? 2 : 3), static_cast<uint8_t>(i));
    }
    transparent.Fill(0);
}

std::vector<TRGBQuad> HuePalette() {
    std::vector<Rgb> wheel = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
                              {0, 0, 255},   {255, 0, 255}, {255, 0, 0}};
    return Ramp(wheel, kRampWidth);
}

Raster IndexRamp() {
    Raster ramp(kRampWidth, kRampHeight, HuePalette());
    for (int y = 0; y < kRampHeight; ++y)
        for (int x = 0; x < kRampWidth; ++x) ramp.Set(x, y, static_cast<uint8_t>(x));
    return ramp;
}

// Sunset palette, one ramp per part of the scene.
std::vector<TRGBQuad> SunsetPalette() {
    std::vector<TRGBQuad> palette;
    auto add = [&](const std::vector<Rgb>& keys, int count) {
        for (const TRGBQuad& q : Ramp(keys, count)) palette.push_back(q);
    };
    add({{34, 18, 70}, {120, 40, 110}, {220, 80, 70}, {252, 160, 60}, {255, 220, 120}}, 120);  // sky
    add({{255, 200, 90}, {255, 240, 180}, {255, 255, 240}}, 24);                               // sun
    add({{14, 10, 40}, {60, 30, 80}, {170, 70, 80}, {250, 170, 80}}, 80);                      // sea
    add({{6, 4, 14}, {30, 14, 40}, {60, 30, 64}}, 32);                                         // hills
    return palette;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

Raster Sunset() {
    constexpr double horizon = 128, sunX = 200, sunY = 112, sunR = 24;
    ColourField field(kSunsetWidth, kSunsetHeight);
    for (int y = 0; y < kSunsetHeight; ++y)
        for (int x = 0; x < kSunsetWidth; ++x) {
            Rgb c;
            double d = std::hypot(x + 0.5 - sunX, y + 0.5 - sunY);
            if (y < horizon) {
                double t = y / horizon;
                c = Mix(Mix(Rgb{34, 18, 70}, Rgb{220, 80, 70}, Clamp01(t * 1.4)), Rgb{255, 220, 120}, Clamp01(t * 2 - 1));
                c = Mix(c, Rgb{255, 220, 120}, 0.45 * std::exp(-d / 50) * t);  // glow
                // Long thin clouds lit from below.
                double streak = FractalNoise(x / 70.0, y / 6.0, 4, 71);
                double band = Clamp01((streak - 0.55) * 5) * Clamp01((horizon - 10 - y) / 30);
                c = Mix(c, Mix(Rgb{120, 40, 110}, Rgb{252, 160, 60}, t), band * 0.8);
                if (d < sunR) c = Mix(Rgb{255, 255, 240}, Rgb{255, 210, 100}, d / sunR);
            } else {
                double t = (y - horizon) / (kSunsetHeight - horizon);
                c = Mix(Rgb{170, 70, 80}, Rgb{14, 10, 40}, Clamp01(t * 1.3));
                // The sun's path on the water: broken horizontal glints.
                double spread = 10 + 50 * t;
                double ripple = FractalNoise(x / 9.0, y / 1.5, 3, 72);
                double glint = std::exp(-std::pow((x - sunX) / spread, 2)) * Clamp01((ripple - 0.4) * 3);
                c = Mix(c, Rgb{250, 170, 80}, glint * (1 - 0.5 * t));
            }
            // Hills in front, left and right, as dark silhouettes running out of the picture.
            double hillLeft = 108 + 110 * (x / 170.0) * (x / 170.0) + 8 * (FractalNoise(x / 20.0, 0.5, 4, 73) - 0.5);
            double hillRight = 204 - 92 * std::pow(Clamp01((x - 215) / 105.0), 0.6) + 5 * (FractalNoise(x / 15.0, 1.5, 4, 74) - 0.5);
            if (y > hillLeft || y > hillRight) c = Mix(Rgb{60, 30, 64}, Rgb{6, 4, 14}, Clamp01((y - horizon + 10) / 60));
            field.At(x, y) = c;
        }
    return Quantize(field, SunsetPalette(), DitherKind::Diffusion);
}

}  // namespace

PictureSet IndexColorsPictures() {
    Raster icon(16, 16, StandardPalette());
    Raster transparent(16, 16, BlackWhitePalette());
    SwatchIcon(icon, transparent);
    return {
        BitmapFile("ArrowRed.bmp", Arrow(kRed, kMaroon), 4),
        BitmapFile("ArrowMagenta.bmp", Arrow(kFuchsia, kPurple), 4),
        IconFile("Icon.ico", icon, transparent),
        BitmapFile("Ramp.bmp", IndexRamp(), 8),
        BitmapFile("Sunset.bmp", Sunset(), 8),
    };
}
