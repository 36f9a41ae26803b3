// The media player's nine glyphs, 16 × 16 in 16 colours on olive, the
// colour the lower-left pixel gives as transparent: play, pause, stop, to the
// end, to the start, a step forward and back, a red dot to record and an
// arrow over a bar to eject. The button greys a glyph itself when disabled.
#include "picgen/ButtonGlyphs.h"

namespace {
// After the ground, in the palette's order.
enum : uint8_t { kInk = kGlyphGround + 1, kRed };
const std::vector<GlyphInk> kInks = {{0, 0, 0}, {192, 0, 0}};

// A triangle from its upright base to its tip at the middle row: pointing
// right when the tip lies right of the base, left otherwise.
void Arrow(Raster& r, double baseX, double tipX) { r.FillPolygon({{baseX, 3}, {tipX, 8}, {baseX, 13}}, kInk); }

// An upright bar, two pixels wide unless given.
void Bar(Raster& r, int x, int width = 2) { r.FillRect(x, 3, x + width, 14, kInk); }

// In the player's order of buttons.
const std::vector<NamedGlyph> kGlyphs = {
    {"Play.bmp", [](Raster& r) { Arrow(r, 5, 12); }},
    {"Pause.bmp", [](Raster& r) { Bar(r, 4, 3), Bar(r, 9, 3); }},
    {"Stop.bmp", [](Raster& r) { r.FillRect(4, 4, 13, 13, kInk); }},
    {"Next.bmp", [](Raster& r) { Arrow(r, 2, 7), Arrow(r, 7, 12), Bar(r, 12); }},
    {"Prev.bmp", [](Raster& r) { Bar(r, 2), Arrow(r, 9, 4), Arrow(r, 14, 9); }},
    {"Step.bmp", [](Raster& r) { Arrow(r, 4, 9), Bar(r, 10); }},
    {"Back.bmp", [](Raster& r) { Bar(r, 5), Arrow(r, 12, 7); }},
    {"Record.bmp", [](Raster& r) { r.FillEllipse(8, 8, 4, 4, kRed); }},
    {"Eject.bmp", [](Raster& r) { r.FillPolygon({{3, 9}, {8, 3}, {13, 9}}, kInk), r.FillRect(3, 11, 14, 13, kInk); }},
};
}  // namespace

PictureSet MediaButtonPictures() { return GlyphPictures(kGlyphs, kInks); }
