#pragma once
// Device-independent pixel access: a bitmap's pixels read into the caller's
// own buffer in the layout a bitmap-info block describes, and such pixels
// drawn on a canvas. Rows in the caller's buffer are padded to a multiple of
// 4 bytes; a negative biHeight means the top row comes first, a positive one
// the bottom row.
#include <cstdint>

#include "platform/graphics/Dib.h"

class TBitmap;
class TCanvas;

struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

using RGBQUAD = TRGBQuad;
static_assert(sizeof(RGBQUAD) == 4);

// The header and the colour table after it; an 8-bit block holds 256 entries
// (40 + 256 × 4 = 1064 bytes), so allocate it by GetDIBSizes, not by sizeof.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

inline constexpr uint32_t BI_RGB = 0;
inline constexpr unsigned DIB_RGB_COLORS = 0;

// The sizes of the info block (header and colour table) and of the pixel
// buffer that hold the bitmap in its own pixel format.
void GetDIBSizes(const TBitmap* bitmap, uint32_t& InfoHeaderSize, uint32_t& ImageSize);

// Reads scanLines rows from startScan (counted in the block's row order) of
// the bitmap into bits, as 8-bit colour indices, and its colour table into
// info's 256 entries. The header comes filled by the caller: biWidth the
// bitmap's width, biHeight ± its height, biBitCount 8, biCompression BI_RGB.
// An 8-bit bitmap keeps its indices and table; any other is converted to the
// default 256-colour table. Returns the rows read; 0 for a header it does not
// serve (another bit count or compression, another width, or usage other than
// DIB_RGB_COLORS).
int GetDIBits(const TBitmap* bitmap, unsigned startScan, unsigned scanLines, void* bits, BITMAPINFO* info,
              unsigned usage);

// Draws the rectangle (xSrc, ySrc, width × height) of the pixels in bits,
// described by info (1, 4, 8, 24 or 32 bits, BI_RGB, colour table after the
// header for 8 bits and fewer), at (xDest, yDest) of the canvas, plainly
// copied and clipped by the canvas. bits holds scanLines rows from startScan
// of the picture, counted in its row order; ySrc counts from the top for a
// top-down picture and from the bottom for a bottom-up one. Returns the rows
// drawn from, or 0 for a block it does not serve (a picture beyond the BMP
// codec's limits included).
int SetDIBitsToDevice(TCanvas* dc, int xDest, int yDest, unsigned width, unsigned height, int xSrc, int ySrc,
                      unsigned startScan, unsigned scanLines, const void* bits, const BITMAPINFO* info, unsigned usage);
