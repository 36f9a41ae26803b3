/*
 * Turns the bytes of an icon file into one 32-bit Dib whose rgbReserved holds the alpha. Read
 * checks the directory and every entry in it, Best picks the image closest to 32 pixels, and
 * Decode sends it to the PNG or the bitmap path by its first bytes. The bitmap path wraps the
 * image as a BMP file for DecodeBmp, then works out the alpha from the pixels or the mask. Bad
 * input found along the way ends in Fail, which throws EInvalidGraphic with the source's name.
 */
#include "platform/graphics/IcoCodec.h"

#include <QImage>
#include <algorithm>
#include <cstring>

#include "platform/graphics/BmpCodec.h"
#include "platform/system/SysUtils.h"

namespace {
constexpr size_t kDirectorySize = 6, kEntrySize = 16, kFileHeaderSize = 14;
constexpr uint16_t kIconType = 1;
constexpr int kWantedSide = 32, kMaxSide = 256;
const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened before the shift, because shifting it as an int could reach the sign
// bit.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// One image of the directory; offset counts from the start of the file.
struct Entry {
    int width, height, bitCount;
    uint32_t size, offset;
};

// Holds only a view of the bytes and a reference to the name, so both must outlive the reader.
class IcoReader {
public:
    IcoReader(std::span<const uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    Dib Read() {
        if (bytes_.size() < kDirectorySize) Fail("the file is too short for an icon directory");
        if (U16(&bytes_[0]) != 0 || U16(&bytes_[2]) != kIconType) Fail("it is not an icon file");
        const size_t count = U16(&bytes_[4]);
        if (count == 0) Fail("the icon file holds no image");
        if (bytes_.size() < kDirectorySize + count * kEntrySize) Fail("the icon directory runs past the end of the file");
        std::vector<Entry> entries;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* e = &bytes_[kDirectorySize + i * kEntrySize];
            // A side is stored in one byte, where 0 stands for 256.
            Entry entry{e[0] ? e[0] : kMaxSide, e[1] ? e[1] : kMaxSide, U16(e + 6), U32(e + 8), U32(e + 12)};
            // The offset is tested first, so the subtraction cannot wrap, and no sum is formed
            // that could overflow. One bad entry rejects the file, even if another image would
            // have been chosen.
            if (entry.offset > bytes_.size() || entry.size > bytes_.size() - entry.offset)
                Fail(Format("image %d lies beyond the end of the file", int(i) + 1));
            entries.push_back(entry);
        }
        return Decode(Best(entries));
    }

private:
    [[noreturn]] void Fail(const String& what) const {
        throw EInvalidGraphic(Format("\"%s\" is not a valid icon: %s", name_.c_str(), what.c_str()));
    }

    static const Entry& Best(const std::vector<Entry>& entries) {
        auto score = [](const Entry& e) {
            // A side of 32 scores 0, 48 scores 16 and 256 scores 224, while 31 scores 257 and 16
            // scores 272, so any larger image beats any smaller one. The depth is negated because
            // the lowest score wins; on a full tie the first entry is taken.
            const int side = std::max(e.width, e.height);
            // exact first, then the nearest larger, then the largest smaller; deeper wins a tie
            const int distance = side >= kWantedSide ? side - kWantedSide : kMaxSide + kWantedSide - side;
            return std::pair{distance, -e.bitCount};
        };
        return *std::min_element(entries.begin(), entries.end(),
                                 [&](const Entry& a, const Entry& b) { return score(a) < score(b); });
    }

    Dib Decode(const Entry& e) {
        const uint8_t* data = &bytes_[e.offset];
        // The directory does not tell the two kinds apart, so the PNG signature decides.
        if (e.size >= sizeof kPngSignature && std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, data))
            return DecodePng(data, e.size);
        return DecodeBitmap(data, e.size);
    }

    Dib DecodePng(const uint8_t* data, uint32_t size) const {
        QImage image = QImage::fromData(data, int(size), "PNG");
        if (image.isNull()) Fail("its PNG image cannot be read");
        if (image.width() > kMaxSide || image.height() > kMaxSide) Fail("its PNG image is larger than 256 pixels");
        // On a little-endian machine this format lies in memory as blue, green, red, alpha, the
        // byte order of a 32-bit Dib, so whole rows can be copied.
        image = image.convertToFormat(QImage::Format_ARGB32);
        Dib dib;
        dib.width = image.width();
        dib.height = image.height();
        dib.bitsPerPixel = 32;
        dib.pixels.resize(size_t(dib.Stride()) * dib.height);
        for (int y = 0; y < dib.height; ++y) std::copy_n(image.constScanLine(y), dib.Stride(), dib.Row(y));
        return dib;
    }

    Dib DecodeBitmap(const uint8_t* data, uint32_t size) const {
        // The header fields read below reach up to byte 36, so the length is checked before them.
        if (size < 40) Fail("an image is too short for its bitmap header");
        const uint32_t headerSize = U32(data);
        const int32_t width = int32_t(U32(data + 4)), doubled = int32_t(U32(data + 8));
        const int bitCount = U16(data + 14);
        const uint32_t compression = U32(data + 16), colorsUsed = U32(data + 32);
        if (headerSize < 40 || headerSize > size) Fail("an image has a bitmap header of a wrong size");
        // The stored height counts the colour rows and the mask rows together, so it must be even:
        // a 32-pixel icon says 64.
        if (width <= 0 || width > kMaxSide || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > kMaxSide)
            Fail(Format("an image has the impossible size %d × %d", int(width), int(doubled) / 2));
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
            Fail(Format("an image has %d bits per pixel", bitCount));
        if (compression != 0) Fail("an image is compressed, which icons never are");
        const int height = doubled / 2;
        // Worked out in 64 bits, so that a huge colour count is caught by the next check instead
        // of wrapping.
        const uint64_t paletteSize = bitCount <= 8 ? 4ull * (colorsUsed ? colorsUsed : 1u << bitCount) : 0;
        if (bitCount <= 8 && paletteSize > 4ull << bitCount) Fail("an image has more colours than its depth holds");
        const uint64_t colourStart = headerSize + paletteSize;
        // For 32 × 32 at 4 bits with a full palette, the colours start at 40 + 64 = 104 and take
        // 16 * 32 = 512 bytes, and the mask takes 4 * 32 = 128: 744 in all.
        const uint64_t colourSize = uint64_t(Dib::StrideFor(width, bitCount)) * height;
        const uint64_t maskSize = uint64_t(Dib::StrideFor(width, 1)) * height;
        // A 32-bit image may come without a mask, since its pixels can carry alpha; the other
        // depths need one.
        const bool hasMask = colourStart + colourSize + maskSize <= size;
        if (colourStart + colourSize > size || (!hasMask && bitCount != 32))
            Fail("an image is cut short: its pixels or its mask run past its end");

        // The colour picture read as the bitmap it is, at its own height.
        std::vector<uint8_t> bmp(kFileHeaderSize + colourStart + colourSize);
        bmp[0] = 'B';
        bmp[1] = 'M';
        // The header is copied first and corrected afterwards; the other way round, the copy would
        // bring back the doubled height.
        std::copy(data, data + colourStart + colourSize, bmp.begin() + kFileHeaderSize);
        Put32(bmp, 2, uint32_t(bmp.size()));
        // Where the pixels begin, counted from the start of the file: 14 + 104 = 118 in the 4-bit
        // example.
        Put32(bmp, 10, uint32_t(kFileHeaderSize + colourStart));
        Put32(bmp, kFileHeaderSize + 8, uint32_t(height));
        Put32(bmp, kFileHeaderSize + 20, 0);  // the image size, left to the codec
        const Dib colour = DecodeBmp(bmp, name_);

        Dib dib;
        dib.width = width;
        dib.height = height;
        dib.bitsPerPixel = 32;
        dib.pixels.resize(size_t(dib.Stride()) * height);
        // Stays false when a 32-bit image leaves every alpha byte at zero, which sends it to the
        // mask below.
        bool anyAlpha = false;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = colour.Row(y);
            uint8_t* out = dib.Row(y);
            for (int x = 0; x < width; ++x) {
                TRGBQuad c;
                if (bitCount == 32) {
                    c = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
                    anyAlpha = anyAlpha || c.rgbReserved != 0;
                } else if (bitCount == 24) {
                    c = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
                } else {
                    // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4
                    // and x = 1 by 0; at 1 bit, x = 9 reads byte 1 shifted by 6.
                    const int shift = 8 - bitCount - (x * bitCount) % 8;
                    const size_t index = (row[x * bitCount / 8] >> shift) & ((1u << bitCount) - 1);
                    // The palette may hold fewer colours than the depth can name, so each index is
                    // checked.
                    if (index >= colour.palette.size()) Fail("a pixel names a colour beyond the palette");
                    c = colour.palette[index];
                    c.rgbReserved = 255;
                }
                std::memcpy(out + 4 * x, &c, sizeof c);
            }
        }
        // The AND mask, bottom row first: a set bit lets the background through.
        if (bitCount != 32 || (!anyAlpha && hasMask)) {
            const uint8_t* mask = data + colourStart + colourSize;
            const int maskStride = Dib::StrideFor(width, 1);
            for (int y = 0; y < height; ++y) {
                const uint8_t* row = mask + size_t(height - 1 - y) * maskStride;
                for (int x = 0; x < width; ++x)
                    dib.Row(y)[4 * x + 3] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
            }
        }
        return dib;
    }

    std::span<const uint8_t> bytes_;
    const std::string& name_;
};
}  // namespace

Dib DecodeIco(std::span<const uint8_t> bytes, const std::string& sourceName) {
    return IcoReader(bytes, sourceName).Read();
}
