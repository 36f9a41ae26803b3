// The data navigator's ten glyphs, 16 × 16 at four bits a pixel on olive, the
// colour the lower-left pixel gives as transparent: arrows to the first,
// prior, next and last row, a plus to insert, a minus to delete, a
// triangle to edit, a green tick to post, a red cross to cancel and a navy
// circling arrow to refresh. The button greys a glyph itself when disabled.
#include <cmath>

#include "picgen/ButtonGlyphs.h"

namespace {
// After the ground, in the palette's order.
enum : uint8_t { kInk = kGlyphGround + 1, kGreen, kRed, kNavy };
const std::vector<GlyphInk> kInks = {{0, 0, 0}, {0, 128, 0}, {192, 0, 0}, {0, 0, 128}};

// Shapes are filled by pixel centres. These glyphs' corners lie a
// sixty-fourth of a pixel to the right of where they are given, so that an
// edge running through a pixel's centre takes the pixel on its right, as the
// glyphs always had it.
constexpr double kAcross = 1.0 / 64;

void Figure(Raster& r, std::vector<Point> corners, uint8_t index) {
    for (Point& p : corners) p.x += kAcross;
    r.FillPolygon(corners, index);
}

// A triangle pointing left or right, its tip at the middle row.
void Triangle(Raster& r, double tipX, double baseX) { Figure(r, {{tipX, 8}, {baseX, 3}, {baseX, 13}}, kInk); }

// The bar before the first row or after the last.
void Bar(Raster& r, int x) { r.FillRect(x, 3, x + 2, 14, kInk); }

// A stroke two pixels wide from a to b, its square ends reaching a pixel past them.
void Stroke(Raster& r, Point a, Point b, uint8_t index) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;  // along, a pixel long
    Figure(r,
           {{a.x - dx - dy, a.y - dy + dx}, {a.x - dx + dy, a.y - dy - dx}, {b.x + dx + dy, b.y + dy - dx},
            {b.x + dx - dy, b.y + dy + dx}},
           index);
}

// Three quarters of a ring round the middle, open at the upper right, and the
// arrowhead at its top end pointing on round.
void CirclingArrow(Raster& r) {
    for (int y = 0; y < kGlyphSide; ++y)
        for (int x = 0; x < kGlyphSide; ++x) {
            const double dx = x + 0.5 - 8, dy = y + 0.5 - 8, distance = std::hypot(dx, dy);
            if (distance >= 4 && distance <= 6 && !(dx > 0 && dy < 0)) r.Set(x, y, kNavy);
        }
    Figure(r, {{8, 1}, {12, 3}, {8, 6}}, kNavy);
}

// In the navigator's order of buttons.
const std::vector<NamedGlyph> kGlyphs = {
    {"First.bmp", [](Raster& r) { Bar(r, 3), Triangle(r, 6, 11); }},
    {"Prior.bmp", [](Raster& r) { Triangle(r, 5, 10); }},
    {"Next.bmp", [](Raster& r) { Triangle(r, 11, 6); }},
    {"Last.bmp", [](Raster& r) { Triangle(r, 9, 4), Bar(r, 11); }},
    {"Insert.bmp", [](Raster& r) { r.FillRect(3, 7, 13, 9, kInk), r.FillRect(7, 3, 9, 13, kInk); }},
    {"Delete.bmp", [](Raster& r) { r.FillRect(3, 7, 13, 9, kInk); }},
    {"Edit.bmp", [](Raster& r) { Figure(r, {{8, 4}, {3, 11}, {13, 11}}, kInk); }},
    {"Post.bmp", [](Raster& r) { Stroke(r, {3, 8}, {6, 11}, kGreen), Stroke(r, {6, 11}, {12, 4}, kGreen); }},
    {"Cancel.bmp", [](Raster& r) { Stroke(r, {4, 4}, {11, 11}, kRed), Stroke(r, {11, 4}, {4, 11}, kRed); }},
    {"Refresh.bmp", CirclingArrow},
};
}  // namespace

PictureSet NavigatorPictures() { return GlyphPictures(kGlyphs, kInks); }
