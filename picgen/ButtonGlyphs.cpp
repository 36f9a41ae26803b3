/*
 * Draws each glyph on a fresh olive raster and turns it into a four-bit bitmap.
 */
#include "picgen/ButtonGlyphs.h"

namespace {
const GlyphInk kOlive = {128, 128, 0};

TRGBQuad Quad(const GlyphInk& c) { return {c[2], c[1], c[0], 0}; }
}  // namespace

PictureSet GlyphPictures(const std::vector<NamedGlyph>& glyphs, const std::vector<GlyphInk>& inks) {
    std::vector<TRGBQuad> palette = {Quad(kOlive)};
    // The first ink lands at index 1. Four bits hold indices 0 to 15, so 15 inks fit beside the
    // ground.
    for (const GlyphInk& ink : inks) palette.push_back(Quad(ink));
    PictureSet set;
    for (const NamedGlyph& g : glyphs) {
        Raster r(kGlyphSide, kGlyphSide, palette, kGlyphGround);
        g.draw(r);
        set.push_back(BitmapFile(g.file, r, 4));
    }
    return set;
}
