#pragma once
// A device-independent bitmap in memory: the form a BMP file is read into and
// written from. Rows are stored top-down, each padded to a multiple of 4 bytes,
// pixels packed as in a BMP file (1 and 4 bits most significant first, 24 bits
// as blue-green-red, 32 bits as blue-green-red-unused).
#include <cstddef>
#include <cstdint>
#include <vector>

struct TRGBQuad {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
    bool operator==(const TRGBQuad&) const = default;
};

struct Dib {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;           // 1, 4, 8, 24 or 32
    std::vector<TRGBQuad> palette;   // 2, up to 16 or up to 256 entries for 1, 4, 8 bits; empty otherwise
    std::vector<uint8_t> pixels;     // height rows of Stride() bytes, top row first

    // Bytes of a row; none for a Dib without width.
    static size_t StrideFor(int width, int bitsPerPixel) {
        if (width <= 0 || bitsPerPixel <= 0) return 0;
        return static_cast<size_t>((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4;
    }
    size_t Stride() const { return StrideFor(width, bitsPerPixel); }
    uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * Stride(); }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * Stride(); }
};
