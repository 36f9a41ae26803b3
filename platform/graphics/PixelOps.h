#pragma once
// Pixel access and raster operations on a Dib, shared by the canvas and the
// bitmap. A pixel's value is its index in indexed formats and 0x00RRGGBB in
// 24 and 32 bits; operations work on values, as block transfers do.
#include <cstdint>

#include "platform/graphics/Dib.h"
#include "platform/graphics/Types.h"

namespace pixels {

uint32_t Get(const Dib& dib, int x, int y);
void Set(Dib& dib, int x, int y, uint32_t value);
// All bits a value of this depth can hold.
uint32_t ValueMask(const Dib& dib);

// The value that shows this colour best: the exact entry, else the nearest.
uint32_t FromColor(const Dib& dib, TColor rgb);
TColor ToColor(const Dib& dib, uint32_t value);

// Evaluates a ternary raster operation (its code's high word index byte) for
// pattern p, source s and destination d, bit by bit.
uint32_t Rop3(uint32_t code, uint32_t p, uint32_t s, uint32_t d);
// Evaluates a binary mix mode R2_* (1 … 16) for pen p and destination d.
uint32_t Rop2(int mix, uint32_t p, uint32_t d);

// Copies src's rectangle at (sx, sy) of size w × h onto dst at (dx, dy) under
// the raster operation, converting source colours to the destination's
// values. clip (in dst coordinates) and both bitmaps' bounds limit the copy.
void Blt(Dib& dst, int dx, int dy, const Dib& src, int sx, int sy, int w, int h, uint32_t rop,
         const TRect& clip, uint32_t pattern = 0);

// Stretches src's rectangle onto dst's rectangle (nearest pixel), mirroring
// where a width or height is negative.
void StretchBlt(Dib& dst, const TRect& d, const Dib& src, const TRect& s, uint32_t rop, const TRect& clip,
                uint32_t pattern = 0);

// Copies every source pixel whose colour differs from key (unscaled).
void TransparentBlt(Dib& dst, int dx, int dy, const Dib& src, TColor key, const TRect& clip);

// The Dib at another size: the pixels that still fit stay, new ones are 0.
Dib Resized(const Dib& dib, int width, int height);

// Converts a whole Dib to another depth through colours.
Dib Convert(const Dib& src, int bitsPerPixel, const std::vector<TRGBQuad>& palette);

}  // namespace pixels
