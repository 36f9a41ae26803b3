#pragma once
// The glyphs on the platform's button bars: 16 × 16 at four bits a pixel,
// drawn over olive, the colour the lower-left pixel gives as transparent. The
// button greys a glyph itself when disabled.
#include <array>
#include <cstdint>
#include <vector>

#include "picgen/PictureSet.h"

inline constexpr int kGlyphSide = 16;
// Palette index 0 of every glyph: the olive ground. The inks follow it.
inline constexpr uint8_t kGlyphGround = 0;

// Red, green and blue.
using GlyphInk = std::array<uint8_t, 3>;

struct NamedGlyph {
    const char* file;
    void (*draw)(Raster&);
};

// Each glyph drawn over the ground in its own BMP, the palette olive and then
// `inks`, in the order given.
PictureSet GlyphPictures(const std::vector<NamedGlyph>& glyphs, const std::vector<GlyphInk>& inks);
