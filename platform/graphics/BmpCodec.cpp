/*
 * Turns BMP data into a Dib and a Dib back into BMP data. The decoding entry points all end in
 * BmpReader::Read, which takes headers, palette and pixels in that order because each step relies
 * on sizes and offsets the earlier ones have checked. Pixels arrive either as plain rows or as run
 * lengths, and leave as top-down rows. Writing goes through Encode, which checks the Dib first and
 * produces one uncompressed form. Malformed data ends in EInvalidGraphic, a failed save in
 * EFOpenError.
 */
#include "platform/graphics/BmpCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/system/Files.h"
#include "platform/system/SysUtils.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kKnownHeaderSizes[] = {kCoreHeaderSize, kInfoHeaderSize, 52, 56, 108, 124};
constexpr int64_t kLongestRun = 255;  // pixels one pair of run-length bytes can give

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// Assembled byte by byte, low byte first, so neither the host's byte order nor the alignment of
// the address matters: 34 12 gives 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit
    // a signed int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Only the low 16 bits are written, which lets PutU32 pass its whole value first and the upper
// half after it.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value);
    PutU16(out, value >> 16);
}

// Why a bitmap of this size is refused, if it is. Reading and writing share the
// limits, so that every file we write can be read back.
std::optional<String> SizeProblem(int64_t width, int64_t height) {
    // Zero is refused here and not in BmpLimitProblem, because TBitmap::SetSize shares that
    // function and accepts an empty bitmap.
    if (width <= 0) return Format("its width of %lld pixels is not positive", static_cast<long long>(width));
    if (height <= 0) return Format("its height of %lld pixels is not positive", static_cast<long long>(height));
    return BmpLimitProblem(width, height);
}

// One colour channel of a bit-field pixel, widened to 8 bits by repeating its
// bits, so that full scale becomes 255 and zero stays 0.
class Channel {
public:
    // The bit count equals the channel's width only if the mask is one unbroken run, which
    // ReadMasks makes sure of. A zero mask stands for an absent channel and reads as 0.
    explicit Channel(uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask)) {}

    uint8_t Of(uint32_t pixel) const {
        if (bits_ == 0) return 0;
        const uint32_t value = (pixel & mask_) >> shift_;
        // Wider channels keep their top 8 bits: a 10-bit value is shifted right by 2.
        if (bits_ >= 8) return static_cast<uint8_t>(value >> (bits_ - 8));
        uint32_t wide = 0;
        // Copies of the value are laid end to end from the top bit down. For 5 bits the shifts are
        // 3 and -2, so 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132.
        for (int shift = 8 - bits_; shift > -bits_; shift -= bits_) wide |= shift >= 0 ? value << shift : value >> -shift;
        return static_cast<uint8_t>(wide);
    }

private:
    uint32_t mask_;
    int shift_;
    int bits_;
};

// For depths 8 and 4 only, the two that run lengths can have. Two 4-bit pixels share a byte, the
// left one in the high half, and the other half must be preserved: x = 5 changes the low half of
// row[2].
void SetIndex(uint8_t* row, int64_t x, int bitsPerPixel, uint8_t index) {
    if (bitsPerPixel == 8) {
        row[x] = index;
    } else if (x % 2 == 0) {
        row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0x0F) | (index & 0x0F) << 4);
    } else {
        row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0xF0) | (index & 0x0F));
    }
}

class BmpReader {
public:
    // Both the bytes and the name are only referred to, so they must outlive the reader.
    BmpReader(std::span<const uint8_t> bytes, const std::string& sourceName)
        : bytes_(bytes), sourceName_(sourceName) {}
    // Reads a file it may take apart: rows stored as the Dib keeps them are
    // put in place within its buffer, which then becomes the Dib's, rather
    // than copied into a second buffer as large.
    BmpReader(std::vector<uint8_t>&& file, const std::string& sourceName)
        : bytes_(file), sourceName_(sourceName), file_(&file) {}

    Dib Read() {
        ReadHeaders();
        Dib dib;
        dib.width = static_cast<int>(width_);
        dib.height = static_cast<int>(height_);
        // A Dib holds no 16-bit pixels; ReadRows widens them to 32.
        dib.bitsPerPixel = bitsPerPixel_ == 16 ? 32 : bitsPerPixel_;
        // Must run before any pixel is read: besides the palette it checks `pixelOffset_`, which
        // the later steps subtract from the size.
        ReadPalette(dib);
        if (compression_ == kRle8 || compression_ == kRle4) {
            CheckRunLengthsCanCover();
            dib.pixels.assign(dib.Stride() * dib.height, 0);
            ReadRunLengths(dib);
        } else {
            ReadRows(dib);
        }
        return dib;
    }

private:
    [[noreturn]] void Fail(const String& what) const {
        throw EInvalidGraphic(Format("\"%s\" is not a valid bitmap: %s", sourceName_.c_str(), what.c_str()));
    }

    size_t Size() const { return bytes_.size(); }
    // Does no range check of its own; compare the offset with Size() before reading through the
    // result.
    const uint8_t* At(size_t offset) const { return bytes_.data() + offset; }

    void ReadHeaders() {
        // The extra 4 bytes are the header's own size field, read just below before the rest of
        // the header is known to be there.
        if (Size() < kFileHeaderSize + 4) Fail("the file ends inside its header");
        if (bytes_[0] != 'B' || bytes_[1] != 'M') Fail("it does not start with the signature \"BM\"");
        pixelOffset_ = U32(At(10));
        const uint32_t headerSize = U32(At(kFileHeaderSize));
        if (std::find(std::begin(kKnownHeaderSizes), std::end(kKnownHeaderSizes), headerSize) ==
            std::end(kKnownHeaderSizes))
            Fail(Format("its header size of %u bytes is not one of 12, 40, 52, 56, 108 or 124", headerSize));
        if (Size() < kFileHeaderSize + headerSize) Fail("the file ends inside its header");
        const uint8_t* header = At(kFileHeaderSize);
        // The short header has unsigned 16-bit sizes, so it cannot be top-down, and no compression
        // or colour count, so those fields keep their defaults of 0.
        if (headerSize == kCoreHeaderSize) {
            width_ = U16(header + 4);
            height_ = U16(header + 6);
            bitsPerPixel_ = U16(header + 10);
            paletteEntrySize_ = 3;
        } else {
            // Read as signed, because a negative height is how a file says that its top row comes
            // first.
            width_ = static_cast<int32_t>(U32(header + 4));
            height_ = static_cast<int32_t>(U32(header + 8));
            bitsPerPixel_ = U16(header + 14);
            compression_ = U32(header + 16);
            colorsUsed_ = U32(header + 32);
            paletteEntrySize_ = 4;
        }
        topDown_ = height_ < 0;
        // Negated in 64 bits: the lowest 32-bit height, -2147483648, has no positive counterpart
        // in 32.
        if (topDown_) height_ = -height_;
        if (auto problem = SizeProblem(width_, height_)) Fail(*problem);
        // Has to precede ReadPalette, which shifts by the depth, and ReadMasks, which judges the
        // masks by it.
        CheckDepthAndCompression(headerSize);
        paletteOffset_ = kFileHeaderSize + headerSize;
        if (compression_ == kBitFields) {
            ReadMasks(headerSize);
        } else if (bitsPerPixel_ == 16) {
            masks_ = {0x7C00, 0x03E0, 0x001F, 0};  // 5-5-5, the top bit unused
        }
    }

    void CheckDepthAndCompression(uint32_t headerSize) {
        const bool core = headerSize == kCoreHeaderSize;
        const int depth = bitsPerPixel_;
        const bool known = depth == 1 || depth == 4 || depth == 8 || depth == 24 || (!core && (depth == 16 || depth == 32));
        if (!known)
            Fail(Format(core ? "its depth of %d bits per pixel is not 1, 4, 8 or 24"
                             : "its depth of %d bits per pixel is not 1, 4, 8, 16, 24 or 32",
                        depth));
        const char* method = nullptr;
        bool fits = true;
        switch (compression_) {
            // Uncompressed data suits each accepted depth and may be stored either way up, so the
            // checks below do not concern it.
            case kRgb: return;
            case kRle8: method = "RLE8"; fits = depth == 8; break;
            case kRle4: method = "RLE4"; fits = depth == 4; break;
            case kBitFields: method = "bit fields"; fits = depth == 16 || depth == 32; break;
            default: Fail(Format("its compression method %u is not supported", compression_));
        }
        if (!fits) Fail(Format("its compression method %s does not suit %d bits per pixel", method, depth));
        // Run lengths only make sense bottom-up.
        if (topDown_ && compression_ != kBitFields) Fail("its rows are run-length compressed but stored top-down");
    }

    void ReadMasks(uint32_t headerSize) {
        // A 40-byte header is followed by three masks; longer ones hold them (and alpha from 56 bytes on).
        const uint8_t* masks = At(kFileHeaderSize + kInfoHeaderSize);
        // Here the masks lie outside the header, so their presence needs its own check and the
        // palette moves from byte 54 to 66. Longer headers contain them and were measured as a
        // whole.
        if (headerSize == kInfoHeaderSize) {
            if (Size() < paletteOffset_ + 12) Fail("the file ends inside its header");
            paletteOffset_ += 12;
        }
        // Without a fourth mask the alpha entry stays 0, and so does the fourth byte of each
        // converted pixel.
        const int count = headerSize >= 56 ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            const uint32_t mask = U32(masks + 4 * i);
            // A single run shifted down to bit 0 is one less than a power of two, so it shares no
            // bit with its successor: 0x03E0 becomes 0x1F, and 0x1F & 0x20 is 0. A mask of 0x0500
            // becomes 5, and 5 & 6 is 4, so it is refused. A zero mask passes.
            const uint32_t run = mask >> (mask ? std::countr_zero(mask) : 0);
            const bool fitsDepth = bitsPerPixel_ == 32 || mask <= 0xFFFF;
            if ((run & (run + 1)) != 0 || !fitsDepth)
                Fail(Format("its colour mask 0x%08X is not one run of bits within %d bits per pixel", mask,
                            bitsPerPixel_));
            masks_[i] = mask;
        }
    }

    void ReadPalette(Dib& dib) {
        size_t paletteEnd = paletteOffset_;
        if (bitsPerPixel_ <= 8) {
            const uint32_t most = 1u << bitsPerPixel_;
            if (colorsUsed_ > most)
                Fail(Format("its palette of %u colours is larger than the %u a %d-bit bitmap can use", colorsUsed_,
                            most, bitsPerPixel_));
            // A count of 0 means a full table: 2, 16 or 256 entries.
            const uint32_t count = colorsUsed_ ? colorsUsed_ : most;
            paletteEnd += static_cast<size_t>(count) * paletteEntrySize_;
            if (paletteEnd > Size()) Fail("the palette is truncated");
            dib.palette.resize(count);
            for (uint32_t i = 0; i < count; ++i) {
                const uint8_t* entry = At(paletteOffset_ + static_cast<size_t>(i) * paletteEntrySize_);
                // The file's blue, green, red order is also that of TRGBQuad. Three-byte entries
                // have no fourth value and get 0.
                dib.palette[i] = {entry[0], entry[1], entry[2], paletteEntrySize_ == 4 ? entry[3] : uint8_t{0}};
            }
        }
        // A gap between palette and pixels is accepted; an overlap is not.
        if (pixelOffset_ < paletteEnd)
            Fail(Format("its pixel data offset of %u bytes points into its header or palette", pixelOffset_));
        // From here on `Size() - pixelOffset_` cannot wrap below zero.
        if (pixelOffset_ > Size())
            Fail(Format("its pixel data offset of %u bytes lies beyond the end of the file", pixelOffset_));
    }

    void ReadRows(Dib& dib) const {
        const size_t fileStride = Dib::StrideFor(dib.width, bitsPerPixel_);
        // Measured before any allocation, so a short file cannot claim a large picture. Bytes left
        // over after the last row are ignored.
        if (fileStride * dib.height > Size() - pixelOffset_) Fail("the pixel data is truncated");
        const bool convert = bitsPerPixel_ == 16 || compression_ == kBitFields;
        // Rows can stay in the file's buffer only if their bytes need no change; 16-bit rows would
        // grow and bit fields are rearranged. Readers built on a span have no buffer to give away.
        if (!convert && file_) {
            TakeRows(dib, fileStride);
            return;
        }
        dib.pixels.resize(dib.Stride() * dib.height);
        const Channel red(masks_[0]), green(masks_[1]), blue(masks_[2]), alpha(masks_[3]);
        for (int line = 0; line < dib.height; ++line) {
            const uint8_t* source = At(pixelOffset_ + fileStride * line);
            uint8_t* target = dib.Row(topDown_ ? line : dib.height - 1 - line);
            if (!convert) {
                // Without conversion the depth is unchanged, so the file's stride and the Dib's
                // are equal.
                std::memcpy(target, source, fileStride);
                continue;
            }
            for (int x = 0; x < dib.width; ++x) {
                const uint32_t pixel = bitsPerPixel_ == 16 ? U16(source + 2 * x) : U32(source + 4 * x);
                uint8_t* quad = target + 4 * x;
                // Whatever order the masks describe, the Dib's bytes are blue, green, red, alpha.
                quad[0] = blue.Of(pixel);
                quad[1] = green.Of(pixel);
                quad[2] = red.Of(pixel);
                quad[3] = alpha.Of(pixel);
            }
        }
    }

    // The file's rows, which are the Dib's own bytes, turned top-down where
    // they are stored bottom-up and moved to the front of the file's buffer.
    void TakeRows(Dib& dib, size_t stride) const {
        std::vector<uint8_t>& file = *file_;
        uint8_t* rows = file.data() + pixelOffset_;
        if (!topDown_) {
            std::vector<uint8_t> spare(stride);
            // Swaps rows from both ends inwards: of 5 rows, 0 and 4 change places, then 1 and 3,
            // and row 2 stays.
            for (int top = 0, bottom = dib.height - 1; top < bottom; ++top, --bottom) {
                uint8_t* upper = rows + stride * top;
                uint8_t* lower = rows + stride * bottom;
                std::memcpy(spare.data(), upper, stride);
                std::memcpy(upper, lower, stride);
                std::memcpy(lower, spare.data(), stride);
            }
        }
        const size_t bytes = stride * dib.height;
        // Source and target overlap whenever the pixels are longer than what precedes them, which
        // memcpy does not allow.
        std::memmove(file.data(), rows, bytes);
        file.resize(bytes);
        // The buffer now belongs to the Dib and `bytes_` no longer describes the file, so nothing
        // may be read from it after this; Read returns straight away.
        dib.pixels = std::move(file);
    }

    // Run-length data may leave pixels out, so a stream of a few bytes could
    // declare a canvas of any size. Every two bytes cover at most one row (a
    // line end) or 255 pixels (a run), whichever is more; a larger canvas is
    // refused before it is allocated.
    void CheckRunLengthsCanCover() const {
        const size_t bytes = Size() - pixelOffset_;
        // With 10 bytes and a width of 100 the reach is 5 × 255 = 1275 pixels, so 100 × 100 is
        // refused. With a width of 1000, five line ends reach further, 5000 pixels.
        const int64_t reach = static_cast<int64_t>(bytes / 2) * std::max(kLongestRun, width_);
        if (reach < width_ * height_)
            Fail(Format("its compressed pixel data of %zu bytes cannot cover %lld × %lld pixels", bytes,
                        static_cast<long long>(width_), static_cast<long long>(height_)));
    }

    // Run-length data: pairs of (count, index) and escapes for end of line, end
    // of bitmap, a jump ahead and absolute runs padded to 16 bits. Rows run
    // bottom-up; pixels the data never reaches keep index 0. Encoders that
    // compress whole padded rows run into the padding: those pixels are dropped.
    void ReadRunLengths(Dib& dib) const {
        const int depth = bitsPerPixel_;
        // How many pixels a row has room for, padding included: at 8 bits, a width of 5 with rows
        // padded to 4 bytes gives 8.
        const int64_t paddedWidth = static_cast<int64_t>(dib.Stride()) * 8 / depth;
        const uint8_t* data = At(pixelOffset_);
        const size_t size = Size() - pixelOffset_;
        size_t at = 0;
        int64_t x = 0, y = 0;
        // `at` moves on only over bytes already asked for here, so it never exceeds `size` and the
        // subtraction cannot wrap.
        auto need = [&](size_t count) {
            if (size - at < count) Fail("the compressed pixel data is truncated");
        };
        // Checks the whole run before its first pixel is written. `y` may equal the height after
        // the last line end, and a run that starts there is refused.
        auto rowForRun = [&](int64_t count) -> uint8_t* {
            if (y >= dib.height || x + count > paddedWidth)
                Fail("a run of compressed pixels goes past the edge of the image");
            return dib.Row(static_cast<int>(dib.height - 1 - y));
        };
        // Reads `x` by reference, so a run must be put in full before `x` is advanced.
        auto put = [&](uint8_t* row, int i, uint8_t index) {
            if (x + i < dib.width) SetIndex(row, x + i, depth, index);
        };
        for (;;) {
            need(2);
            const uint8_t count = data[at], value = data[at + 1];
            at += 2;
            if (count > 0) {
                uint8_t* row = rowForRun(count);
                // At 4 bits the two halves of the value alternate, high half first: a count of 3
                // with 0x12 gives 1, 2, 1.
                for (int i = 0; i < count; ++i) put(row, i, depth == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
                x += count;
            } else if (value == 0) {
                x = 0;
                // Stepping to exactly the height is allowed, since the last row may have a line
                // end of its own before the end marker.
                if (++y > dib.height) Fail("the compressed pixel data moves past the edge of the image");
            } else if (value == 1) {
                // The end marker is the only regular way out: data that stops without one fails in
                // need(). Bytes behind it are ignored.
                return;
            } else if (value == 2) {
                need(2);
                // The jump is relative, right and then up the picture, and the pixels passed over
                // keep index 0.
                x += data[at];
                y += data[at + 1];
                at += 2;
                if (x > paddedWidth || y > dib.height) Fail("the compressed pixel data moves past the edge of the image");
            } else {
                // Literal pixels: 5 of them at 4 bits take 3 bytes, and the padding to an even
                // count makes that 4 to consume. The values 0 to 2 are escapes, so the shortest
                // such run is 3.
                const size_t bytes = depth == 8 ? value : (value + 1) / 2;
                need((bytes + 1) & ~size_t{1});
                uint8_t* row = rowForRun(value);
                const uint8_t* source = data + at;
                for (int i = 0; i < value; ++i)
                    put(row, i, depth == 8 ? source[i] : (i % 2 == 0 ? source[i / 2] >> 4 : source[i / 2] & 0x0F));
                x += value;
                at += (bytes + 1) & ~size_t{1};
            }
        }
    }

    std::span<const uint8_t> bytes_;
    const std::string& sourceName_;
    uint32_t pixelOffset_ = 0;
    // Width and height are 64-bit so that negating the height and multiplying the two cannot
    // overflow before the limits are applied.
    int64_t width_ = 0;
    int64_t height_ = 0;
    bool topDown_ = false;
    int bitsPerPixel_ = 0;
    uint32_t compression_ = kRgb;
    uint32_t colorsUsed_ = 0;
    int paletteEntrySize_ = 4;
    // The first byte after the header and any masks that follow it.
    size_t paletteOffset_ = 0;
    std::array<uint32_t, 4> masks_{};  // red, green, blue, alpha
    std::vector<uint8_t>* file_ = nullptr;  // the buffer behind bytes_, when it may be taken
};

// Why a Dib cannot be written as it stands, if it cannot.
std::optional<String> DibProblem(const Dib& dib) {
    const int depth = dib.bitsPerPixel;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        return Format("its depth of %d bits per pixel is not 1, 4, 8, 24 or 32", depth);
    if (auto problem = SizeProblem(dib.width, dib.height)) return problem;
    const size_t needed = dib.Stride() * dib.height;
    // An exact match is required because Encode takes the image size from the buffer but writes it
    // row by row; the two have to agree.
    if (dib.pixels.size() != needed)
        return Format("its pixel buffer holds %zu bytes where its rows need %zu", dib.pixels.size(), needed);
    // An empty palette cannot be written: its count of 0 would be read back as a full table.
    if (depth <= 8 && (dib.palette.empty() || dib.palette.size() > (1u << depth)))
        return Format("its palette of %zu colours does not suit a %d-bit bitmap, which needs 1 to %u", dib.palette.size(),
                      depth, 1u << depth);
    return std::nullopt;
}

std::vector<uint8_t> Encode(const Dib& dib, const String& refusal) {
    if (auto problem = DibProblem(dib)) throw EInvalidGraphic(refusal + ": " + *problem);
    const uint32_t colors = dib.bitsPerPixel <= 8 ? static_cast<uint32_t>(dib.palette.size()) : 0;
    // For 256 colours the pixels begin at 14 + 40 + 1024 = 1078.
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * colors;
    const uint32_t imageSize = static_cast<uint32_t>(dib.pixels.size());
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, pixelOffset + imageSize);
    PutU32(out, 0);  // reserved
    PutU32(out, pixelOffset);
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<uint32_t>(dib.width));
    PutU32(out, static_cast<uint32_t>(dib.height));  // positive: bottom-up
    PutU16(out, 1);                                   // planes
    PutU16(out, static_cast<uint32_t>(dib.bitsPerPixel));
    PutU32(out, kRgb);
    PutU32(out, imageSize);
    PutU32(out, 0);  // no preferred resolution
    PutU32(out, 0);
    PutU32(out, colors);
    PutU32(out, 0);  // all colours important
    for (uint32_t i = 0; i < colors; ++i) {
        const TRGBQuad& entry = dib.palette[i];
        out.insert(out.end(), {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, entry.rgbReserved});
    }
    // The positive height promises bottom-up rows, so the Dib's are written last to first, each
    // with its padding.
    for (int y = dib.height - 1; y >= 0; --y) out.insert(out.end(), dib.Row(y), dib.Row(y) + dib.Stride());
    return out;
}

}  // namespace

std::optional<String> BmpLimitProblem(int64_t width, int64_t height) {
    // The sides are limited before they are multiplied, which keeps the product within bounds.
    // Zero passes both tests.
    if (width > kBmpMaxSide || height > kBmpMaxSide)
        return Format("its size of %lld × %lld pixels exceeds the limit of %lld pixels a side",
                      static_cast<long long>(width), static_cast<long long>(height),
                      static_cast<long long>(kBmpMaxSide));
    if (width * height > kBmpMaxPixels)
        return Format("its size of %lld × %lld pixels exceeds the limit of %lld pixels",
                      static_cast<long long>(width), static_cast<long long>(height),
                      static_cast<long long>(kBmpMaxPixels));
    return std::nullopt;
}

Dib DecodeBmp(std::span<const uint8_t> bytes, const std::string& sourceName) {
    return BmpReader(bytes, sourceName).Read();
}

// A packed DIB is a BMP without its 14-byte file header. One is put in front of a copy, with the
// pixel offset worked out here, so that the ordinary reader can do the checking.
Dib DecodePackedDib(std::span<const uint8_t> bytes, const std::string& sourceName) {
    // Where the pixels begin, from the header as far as the bytes hold it; the
    // codec then checks all of it as it would a file.
    uint64_t pixels = 0;
    // Bytes too short for their header add nothing more to the offset; the reader refuses them for
    // ending inside the header.
    if (bytes.size() >= 4) {
        const uint32_t headerSize = U32(bytes.data());
        pixels = headerSize;
        if (headerSize == kCoreHeaderSize && bytes.size() >= kCoreHeaderSize) {
            const int depth = U16(&bytes[10]);
            // Short headers have a full table of 3-byte entries: at 8 bits the pixels start at 12
            // + 768 = 780.
            if (depth <= 8) pixels += 3ull << depth;
        } else if (headerSize >= kInfoHeaderSize && bytes.size() >= kInfoHeaderSize) {
            const int depth = U16(&bytes[14]);
            const uint32_t compression = U32(&bytes[16]), colorsUsed = U32(&bytes[32]);
            if (compression == kBitFields && headerSize == kInfoHeaderSize) pixels += 12;
            // A 40-byte header at 4 bits with a count of 0 puts the pixels at 40 + 16 × 4 = 104.
            // Deeper bitmaps may list colours too, and those are skipped over. The sum is 64-bit
            // because the count is still unchecked.
            if (depth <= 8) pixels += 4ull * (colorsUsed ? colorsUsed : 1u << std::min(depth, 8));
            else pixels += 4ull * colorsUsed;
        }
    }
    std::vector<uint8_t> file;
    file.reserve(kFileHeaderSize + bytes.size());
    file.push_back('B');
    file.push_back('M');
    PutU32(file, static_cast<uint32_t>(std::min<uint64_t>(kFileHeaderSize + bytes.size(), UINT32_MAX)));
    PutU32(file, 0);
    // Capped, not truncated: a huge colour count would otherwise wrap round to a small offset that
    // looks valid.
    PutU32(file, static_cast<uint32_t>(std::min<uint64_t>(kFileHeaderSize + pixels, UINT32_MAX)));
    file.insert(file.end(), bytes.begin(), bytes.end());
    return DecodeBmp(file, sourceName);
}

std::vector<uint8_t> EncodeBmp(const Dib& dib) { return Encode(dib, "The bitmap cannot be encoded"); }

// The file's buffer is a temporary that lives until Read returns, long enough for the reader to
// turn it into the Dib's pixels.
Dib LoadBmpFile(const std::string& path) { return BmpReader(ReadWholeFile(path, kBmpMaxFileSize), path).Read(); }

void SaveBmpFile(const Dib& dib, const std::string& path) {
    // Encoded before any file is opened, so a Dib that cannot be written leaves the disk
    // untouched.
    const std::vector<uint8_t> bytes = Encode(dib, Format("The bitmap cannot be saved to \"%s\"", path.c_str()));
    // Written beside the file first and renamed over it: a full disk leaves the old file whole.
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) throw EFOpenError(Format("Cannot create file \"%s\": %s", path.c_str(), SystemReason().c_str()));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The calls stand left of `&&` so that they run even after a failure; the file must be closed
    // in any case, and buffered data may fail to reach the disk only here.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(partial.c_str(), path.c_str()) != 0) {
        // Taken before the clean-up, because std::remove can fail too and replace the reason worth
        // reporting.
        const std::string reason = SystemReason();
        std::remove(partial.c_str());
        throw EFOpenError(Format("Cannot write file \"%s\": %s", path.c_str(), reason.c_str()));
    }
}
