/*
 * Moves pixels between bitmaps or canvases and a caller's raw buffer laid out by a bitmap-info
 * block. GetDIBits copies rows out as 8-bit indices, while SetDIBitsToDevice rebuilds a Dib from
 * the buffer and hands it to the canvas's DrawPixels. Both check the header before they touch the
 * buffer, and share RowsFrom to limit the range of rows and PictureRow to turn block order into
 * the Dib's top-down order.
 */
#include "platform/graphics/DibAccess.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/Rects.h"

namespace {

// The colour table right after the header, as long as the block is.
RGBQUAD* ColorTable(BITMAPINFO* info) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + sizeof(BITMAPINFOHEADER));
}
const RGBQUAD* ColorTable(const BITMAPINFO* info) { return ColorTable(const_cast<BITMAPINFO*>(info)); }

bool Served(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// How many rows a biHeight stands for, whatever its sign (INT32_MIN included).
int64_t RowCount(int32_t biHeight) { return biHeight < 0 ? -int64_t(biHeight) : int64_t(biHeight); }

// The picture row that row `scan` of a block stands for.
int PictureRow(int scan, int height, bool topDown) { return topDown ? scan : height - 1 - scan; }

// How many of scanLines rows from startScan a picture of this height has.
int RowsFrom(unsigned startScan, unsigned scanLines, int height) {
    // Checked first, since the unsigned subtraction below would wrap. For a height of 10, asking
    // for 5 rows from row 8 gives 2.
    if (startScan >= unsigned(height)) return 0;
    return int(std::min<unsigned>(scanLines, unsigned(height) - startScan));
}

}  // namespace

void GetDIBSizes(const TBitmap* bitmap, uint32_t& InfoHeaderSize, uint32_t& ImageSize) {
    const Dib& dib = bitmap->Pixels();
    // Only depths up to 8 bits have a table: 4 bits give 40 + 16 * 4 = 104 bytes, 24 bits just the
    // 40 of the header.
    const uint32_t colours = dib.bitsPerPixel <= 8 ? 1u << dib.bitsPerPixel : 0;
    InfoHeaderSize = uint32_t(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    ImageSize = uint32_t(dib.Stride()) * uint32_t(dib.height);
}

// Whatever the bitmap's own depth, all 256 table entries are written, and each row takes the
// stride of an 8-bit picture. Both buffers must have room for that.
int GetDIBits(const TBitmap* bitmap, unsigned startScan, unsigned scanLines, void* bits, BITMAPINFO* info,
              unsigned usage) {
    if (!bitmap || !bits || !info || usage != DIB_RGB_COLORS) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int height = bitmap->Height();
    if (header.biBitCount != 8 || header.biCompression != BI_RGB || header.biWidth != bitmap->Width() ||
        RowCount(header.biHeight) != height || height == 0)
        return 0;
    // A bitmap that already has 8 bits is read in place, and this stays empty.
    const Dib converted =
        bitmap->Pixels().bitsPerPixel == 8 ? Dib{} : pixels::Convert(bitmap->Pixels(), 8, DefaultColorTable(8));
    const Dib& indices = bitmap->Pixels().bitsPerPixel == 8 ? bitmap->Pixels() : converted;

    RGBQUAD* table = ColorTable(info);
    // Entries past the end of a shorter palette are cleared, so the caller gets no leftover
    // values.
    for (size_t i = 0; i < 256; ++i) table[i] = i < indices.palette.size() ? indices.palette[i] : RGBQUAD{};

    const int rows = RowsFrom(startScan, scanLines, height);
    const size_t stride = indices.Stride();
    auto* out = static_cast<uint8_t*>(bits);
    for (int k = 0; k < rows; ++k)
        std::memcpy(out + size_t(k) * stride, indices.Row(PictureRow(int(startScan) + k, height, header.biHeight < 0)),
                    stride);
    return rows;
}

int SetDIBitsToDevice(TCanvas* dc, int xDest, int yDest, unsigned width, unsigned height, int xSrc, int ySrc,
                      unsigned startScan, unsigned scanLines, const void* bits, const BITMAPINFO* info, unsigned usage) {
    if (!dc || !bits || !info || usage != DIB_RGB_COLORS) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // The limits are tested on the 64-bit row count, before it is narrowed to int and memory is
    // taken for the picture.
    if (!Served(header.biBitCount) || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0 ||
        BmpLimitProblem(header.biWidth, RowCount(header.biHeight)))
        return 0;
    Dib picture;
    picture.width = header.biWidth;
    picture.height = int(RowCount(header.biHeight));
    picture.bitsPerPixel = header.biBitCount;
    if (picture.bitsPerPixel <= 8) {
        // A biClrUsed of zero means the full table for the depth; a larger count than the depth
        // can index is cut down to it.
        const uint32_t entries = header.biClrUsed ? std::min(header.biClrUsed, 1u << picture.bitsPerPixel)
                                                  : 1u << picture.bitsPerPixel;
        picture.palette.assign(ColorTable(info), ColorTable(info) + entries);
    }
    // Sized for the whole picture, though the buffer may hold only some of its rows; the others
    // stay zero and are left out of the drawing below.
    picture.pixels.assign(picture.Stride() * picture.height, 0);
    const bool topDown = header.biHeight < 0;
    const int rows = RowsFrom(startScan, scanLines, picture.height);
    const size_t stride = picture.Stride();
    const auto* in = static_cast<const uint8_t*>(bits);
    for (int k = 0; k < rows; ++k)
        std::memcpy(picture.Row(PictureRow(int(startScan) + k, picture.height, topDown)), in + size_t(k) * stride,
                    stride);

    // Only the rows handed over are drawn.
    const int firstRow = topDown ? int(startScan) : picture.height - int(startScan) - rows;
    // A bottom-up ySrc is turned into a top edge: in a picture 10 high, 3 rows from ySrc 2 start
    // at row 5.
    const int top = topDown ? ySrc : picture.height - ySrc - int(height);
    TRect source;
    // Without an overlap nothing is drawn, yet the rows taken from the buffer are still reported.
    if (!IntersectRect(source, Bounds(xSrc, top, int(width), int(height)), Rect(0, firstRow, picture.width, firstRow + rows)))
        return rows;
    // What was cut off at the left or top shifts the destination by as much: an xSrc of -3 with
    // xDest 20 draws from 23.
    dc->DrawPixels(Bounds(xDest + (source.Left - xSrc), yDest + (source.Top - top), source.Width(), source.Height()),
                   picture, source, SRCCOPY, std::nullopt);
    return rows;
}
