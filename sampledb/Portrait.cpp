/*
 * Paints a small 24-bit head-and-shoulders picture for a client number. DrawPortrait seeds one
 * random generator with that number, picks colours and proportions from it, then has Painter lay
 * the shapes down from back to front, later ones covering earlier ones. The order of the picks
 * matters as much as that of the shapes: an added or moved pick changes what the later ones
 * receive.
 */
#include "sampledb/Portrait.h"

#include <algorithm>
#include <cmath>

#include "sampledb/SampleRandom.h"

namespace {
// Plain ints, so shading may push a channel below 0 or above 255 until Set clamps it.
struct Colour {
    int r, g, b;
};

const std::vector<Colour> kSkies = {{176, 208, 232}, {232, 216, 176}, {200, 232, 200}, {224, 200, 224},
                                    {240, 224, 208}, {208, 216, 240}};
const std::vector<Colour> kSkins = {{245, 214, 184}, {222, 179, 140}, {184, 132, 96}, {141, 94, 62},
                                    {250, 226, 205}};
const std::vector<Colour> kHair = {{40, 28, 20}, {96, 60, 32}, {200, 160, 88}, {150, 150, 150}, {120, 40, 24},
                                   {20, 20, 28}};
const std::vector<Colour> kCloth = {{40, 72, 128}, {128, 32, 40}, {40, 104, 72}, {88, 88, 96}, {160, 112, 40},
                                    {96, 48, 120}};

class Painter {
public:
    Painter() {
        dib_.width = kPortraitWidth;
        dib_.height = kPortraitHeight;
        dib_.bitsPerPixel = 24;
        // Sized last, because the stride depends on the width and bit depth set above.
        dib_.pixels.assign(static_cast<size_t>(dib_.Stride()) * dib_.height, 0);
    }

    void Set(int x, int y, Colour c) {
        // Shapes may run over the edge; their outside pixels are dropped here, so callers need no
        // clipping.
        if (x < 0 || y < 0 || x >= dib_.width || y >= dib_.height) return;
        uint8_t* p = dib_.Row(y) + x * 3;
        // Pixels are stored blue first, three bytes each.
        p[0] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
    }

    // Light from the upper left: a vertical shade over the background.
    void Background(Colour c) {
        for (int y = 0; y < dib_.height; ++y) {
            // Falls from 24 in the top row through 0 at half height towards -24 at the bottom.
            const int d = 24 - y * 48 / dib_.height;
            for (int x = 0; x < dib_.width; ++x) Set(x, y, {c.r + d, c.g + d, c.b + d});
        }
    }

    // Pixels whose centres lie inside the ellipse, between rows top and bottom.
    void Ellipse(double cx, double cy, double rx, double ry, Colour c, int top = 0, int bottom = kPortraitHeight) {
        for (int y = std::max(top, 0); y < std::min(bottom, dib_.height); ++y)
            for (int x = 0; x < dib_.width; ++x) {
                // Distances are scaled by the radii, so the rim lies at 1 whatever the ellipse's
                // size.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) {
                    // The left rim (dx = -1, dy = 0) gains 12 and the bottom rim (dx = 0, dy = 1)
                    // loses 8.
                    const int shade = static_cast<int>(-12 * dx - 8 * dy);  // rounded by the light
                    Set(x, y, {c.r + shade, c.g + shade, c.b + shade});
                }
            }
    }

    // x1 and y1 are exclusive: 27 to 37 fills ten columns.
    void Rect(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }

    // Moves the picture out, so the painter is not to be drawn on afterwards.
    Dib Take() { return std::move(dib_); }

private:
    Dib dib_;
};
}  // namespace

Dib DrawPortrait(int client) {
    // The cast comes before the multiplication, which therefore runs in 64 bits and cannot
    // overflow an int.
    SampleRandom random(0xC11E47ull + static_cast<uint64_t>(client) * 7919);
    const Colour skin = random.Pick(kSkins), hair = random.Pick(kHair), cloth = random.Pick(kCloth);
    // These are radii: a faceWidth of 13 draws a face 26 pixels across.
    const double faceWidth = 13 + random.Below(4), faceHeight = 17 + random.Below(3);
    const bool longHair = random.Below(2) == 1, glasses = random.Below(3) == 0;
    const double cx = 32, cy = 34;

    Painter p;
    p.Background(random.Pick(kSkies));
    if (longHair) p.Ellipse(cx, cy + 6, faceWidth + 5, faceHeight + 8, hair);  // hair falling behind
    p.Ellipse(cx, 86, 30, 22, cloth);                                          // shoulders
    // The neck starts at row 48, above the chin (34 + 17 = 51 at the least), so the face painted
    // next covers the join.
    p.Rect(static_cast<int>(cx) - 5, 48, static_cast<int>(cx) + 5, 62, {skin.r - 20, skin.g - 20, skin.b - 20});
    p.Ellipse(cx, cy, faceWidth, faceHeight, skin);
    // Cut off before row 26 (34 - 8), or the hair would hang over the face down to the eyes at row
    // 34.
    p.Ellipse(cx, cy - faceHeight / 2, faceWidth + 2, faceHeight * 0.7, hair, 0, static_cast<int>(cy) - 8);
    p.Ellipse(cx - faceWidth - 1, cy + 2, 2.5, 4, skin);  // ears
    p.Ellipse(cx + faceWidth + 1, cy + 2, 2.5, 4, skin);
    const Colour eye{30, 30, 40};
    p.Ellipse(cx - 5.5, cy, 1.6, 1.8, eye);
    p.Ellipse(cx + 5.5, cy, 1.6, 1.8, eye);
    if (glasses)
        for (int side : {-1, 1})
            for (int a = 0; a < 40; ++a) {
                // Forty points, 9 degrees apart, trace an unfilled rim around each eye.
                const double t = a * 2 * M_PI / 40;
                p.Set(static_cast<int>(cx + side * 5.5 + 4 * std::cos(t)), static_cast<int>(cy + 3.2 * std::sin(t)), eye);
            }
    p.Ellipse(cx, cy + 5, 1.5, 2.5, {skin.r - 30, skin.g - 30, skin.b - 30});  // nose
    // Rows count downwards, so the corners turn up: row 46 in the middle, 46 - 16 / 8 = 44 at x =
    // 4 and -4.
    for (int x = -4; x <= 4; ++x)  // a smile
        p.Set(static_cast<int>(cx) + x, static_cast<int>(cy + 12 - (x * x) / 8.0), {150, 60, 60});
    return p.Take();
}
