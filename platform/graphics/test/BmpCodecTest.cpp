// The BMP codec against ImageMagick as the independent reader and writer:
// round trips at every depth, files written by it, files assembled field by
// field for what it does not write, and a table of malformed files.
#include "platform/graphics/BmpCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "platform/system/SysUtils.h"
#include "testing/LargestAllocation.h"
#include "testing/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::HasSubstr;

// ---------------------------------------------------------------- bytes and files

uint32_t U32At(const Bytes& b, size_t at) {
    // The top byte is widened to uint32_t before its shift: as an int, a byte of 0x80 or more
    // would be shifted into the sign bit. Nothing checks the range here, so callers first make
    // sure that the file reaches at + 4.
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16At(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Appends the low `size` bytes of value, lowest first: Put(b, 0x1234, 2) adds 0x34, 0x12. Negative
// widths arrive converted to unsigned, which keeps their two's complement bytes. size may be 4 at
// most, the width of value.
void Put(Bytes& b, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A copy of a file with one little-endian field overwritten.
Bytes With(Bytes b, size_t at, uint32_t value, int size = 4) {
    // b is the function's own copy, so the caller's file stays as it was and calls can be nested
    // to break two fields. A two-byte field needs size 2: writing four bytes at kDepth (28) would
    // run on into kCompression (30). The field must lie within the file.
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return b;
}

// size must not exceed b.size(), or the end iterator would lie beyond the buffer.
Bytes Prefix(const Bytes& b, size_t size) { return Bytes(b.begin(), b.begin() + static_cast<long>(size)); }

// Offsets of the fields a test inspects or breaks (file header, then a 40-byte or longer header).
enum Field : size_t {
    kFileSize = 2,
    // Where the pixel data begins, counted from the start of the file.
    kPixelOffset = 10,
    // The first field after the 14-byte file header. Its value decides the layout of what follows:
    // with a 12-byte header the fields below do not apply, since width and height take two bytes
    // each there.
    kHeaderSize = 14,
    kWidth = 18,
    kHeight = 22,
    kPlanes = 26,
    kDepth = 28,
    kCompression = 30,
    kImageSize = 34,
    kColorsUsed = 46,
    // 14 + 40: the masks follow a 40-byte header here, and in a longer header the same place lies
    // inside it.
    kFirstMask = 54,
};

Bytes ReadAll(const std::string& path) {
    // Reads through the stream buffer, so no byte is skipped as white space. A file that cannot be
    // opened gives an empty result, which the comparisons in the tests then report as a
    // difference.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs ImageMagick's convert; the arguments are shell words.
bool Convert(const std::string& arguments) { return std::system(("convert " + arguments).c_str()) == 0; }

// The colours ImageMagick reads from a file: rows top-down, red, green, blue.
Bytes MagickColours(const TempFolder& scratch, const std::string& file) {
    const std::string out = (scratch / "magick.rgb").string();
    // Without this, a failed conversion would leave the output of an earlier call in the same
    // folder, and the test would compare against the wrong picture.
    std::filesystem::remove(out);
    // -depth 8 makes each channel one byte, which gives 3 * width * height bytes in the order
    // ColoursOf produces.
    EXPECT_TRUE(Convert("'" + file + "' -depth 8 rgb:'" + out + "'")) << "ImageMagick cannot read " << file;
    return ReadAll(out);
}

// The palette index at (x, y), with row 0 at the top. The leftmost pixel sits in the highest bits
// of its byte: at 1 bit, x = 9 is bit 6 of byte 1; at 4 bits, x = 3 is the low half of byte 1. x
// may go past the width up to the end of the padded row, which the padding test relies on.
int IndexAt(const Dib& dib, int x, int y) {
    const uint8_t* row = dib.Row(y);
    switch (dib.bitsPerPixel) {
        case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
        default: return row[x];
    }
}

// The colours a Dib shows, laid out as MagickColours.
Bytes ColoursOf(const Dib& dib) {
    Bytes out;
    for (int y = 0; y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            if (dib.bitsPerPixel <= 8) {
                const size_t index = IndexAt(dib, x, y);
                // An index without a palette entry would read outside the vector. ADD_FAILURE is
                // used because the fatal assertions return without a value and so do not fit in a
                // function returning Bytes; the colours collected so far go back to the caller.
                if (index >= dib.palette.size()) {
                    ADD_FAILURE() << "index " << index << " at " << x << "," << y << " is outside the palette";
                    return out;
                }
                const TRGBQuad& c = dib.palette[index];
                out.insert(out.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
            } else {
                // Pixels of 24 and 32 bits are stored blue, green, red, so they are taken in
                // reverse. The fourth byte of a 32-bit pixel is left out, as MagickColours has
                // three bytes a pixel.
                const uint8_t* p = dib.Row(y) + x * (dib.bitsPerPixel / 8);
                out.insert(out.end(), {p[2], p[1], p[0]});
            }
        }
    }
    return out;
}

// Palette entries that are all different, so equal colours mean equal indices.
std::vector<TRGBQuad> DistinctPalette(int count) {
    std::vector<TRGBQuad> palette;
    // The first value alone keeps the entries apart: 37 is odd, so i * 37 modulo 256 does not
    // repeat within 256 entries (entry 7 is 259, stored as 3). Beyond 256 entries it would. The
    // fourth value runs through 0, 1 and 2, so that byte is not simply zero in the files built
    // from this palette.
    for (int i = 0; i < count; ++i)
        palette.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                           static_cast<uint8_t>(i * 5 + 3), static_cast<uint8_t>(i % 3)});
    return palette;
}

// The palette as a file stores it: blue, green, red and, with entrySize 4, the reserved byte.
// Files with a 12-byte header use entries of 3 bytes.
Bytes PaletteBytes(const std::vector<TRGBQuad>& palette, int entrySize = 4) {
    Bytes out;
    for (const TRGBQuad& c : palette) {
        out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed});
        if (entrySize == 4) out.push_back(c.rgbReserved);
    }
    return out;
}

Bytes RandomBytes(size_t count, unsigned seed) {
    // The generator's sequence for a seed is fixed by the C++ standard, so a failing case fails
    // again with the same bytes.
    std::mt19937 random(seed);
    Bytes out(count);
    for (uint8_t& b : out) b = static_cast<uint8_t>(random());
    return out;
}

// A BMP file put together field by field, for the kinds ImageMagick does not write.
struct BmpParts {
    // 12 gives the short header with two-byte sizes; above 40, Build puts the masks inside the
    // header and fills the rest with zeros.
    uint32_t headerSize = 40;
    int32_t width = 1;
    // Negative for a file whose rows are stored from the top down.
    int32_t height = 1;
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
    // 0 stands for the full palette of the depth, 16 entries at 4 bits and 256 at 8. It is not
    // written into a 12-byte header, which has no such field.
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> masks;  // inside the header from 52 bytes on, after a 40-byte one
    Bytes palette;                // entries as stored, 3 or 4 bytes each
    Bytes bits;                   // the pixel data as stored

    // Puts the parts together in file order: file header, info header, masks, palette, pixel data.
    // The parts before the pixels are made first, because the pixel offset in the file header is
    // the sum of their sizes: for Rle8File 14 + 40 + 0 + 64 = 118. Nothing is checked for
    // consistency, so a caller can describe a malformed file as well.
    Bytes Build() const {
        Bytes header;
        Put(header, headerSize, 4);
        // The 12-byte header ends after the depth: compression, image size and colour count have
        // no place in it, so those members are ignored.
        if (headerSize == 12) {
            Put(header, width, 2);
            Put(header, height, 2);
            Put(header, 1, 2);
            Put(header, bitsPerPixel, 2);
        } else {
            Put(header, width, 4);
            Put(header, static_cast<uint32_t>(height), 4);
            Put(header, 1, 2);
            Put(header, bitsPerPixel, 2);
            Put(header, compression, 4);
            Put(header, static_cast<uint32_t>(bits.size()), 4);
            Put(header, 0, 4);
            Put(header, 0, 4);
            Put(header, colorsUsed, 4);
            Put(header, 0, 4);
        }
        Bytes tables;
        // Masks after a 40-byte header are a table of their own and count separately towards the
        // offset; in a longer header they take the bytes right after the first 40.
        for (uint32_t mask : masks) Put(headerSize > 40 ? header : tables, mask, 4);
        // Pads to the declared size: a 108-byte header with four masks has 56 bytes written so far
        // and gets 52 zeros. It would also cut masks that do not fit, so a 52-byte header can
        // carry three at most.
        header.resize(headerSize, 0);
        const uint32_t offset = static_cast<uint32_t>(14 + header.size() + tables.size() + palette.size());
        Bytes file = {'B', 'M'};
        Put(file, offset + static_cast<uint32_t>(bits.size()), 4);
        Put(file, 0, 4);
        Put(file, offset, 4);
        for (const Bytes* part : std::initializer_list<const Bytes*>{&header, &tables, &palette, &bits}) file.insert(file.end(), part->begin(), part->end());
        return file;
    }
};

// A Dib of random indices (below the palette size) or colours, with zero row padding.
Dib RandomDib(int bitsPerPixel, int width, int height, int paletteSize, unsigned seed) {
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = bitsPerPixel;
    // At 8 bits or fewer, paletteSize must be between 1 and 2 to the power of bitsPerPixel: 0
    // would divide by zero below, and a larger index would spill into the neighbouring pixels of a
    // packed byte. Above 8 bits it is ignored.
    if (bitsPerPixel <= 8) dib.palette = DistinctPalette(paletteSize);
    // The buffer has to start as zeros, since the packed depths are written with |= and the row
    // padding is not touched again.
    dib.pixels.assign(static_cast<size_t>(dib.Stride()) * height, 0);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib.Row(y);
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel > 8) {
                // Here x * bitsPerPixel / 8 is exact, because the depth is a whole number of
                // bytes: at 24 bits, pixel 2 starts at byte 6.
                for (int i = 0; i < bitsPerPixel / 8; ++i) row[x * bitsPerPixel / 8 + i] = static_cast<uint8_t>(random());
                continue;
            }
            const int index = static_cast<int>(random() % paletteSize);
            switch (bitsPerPixel) {
                case 1: row[x / 8] |= static_cast<uint8_t>(index << (7 - x % 8)); break;
                case 4: row[x / 2] |= static_cast<uint8_t>(index << (x % 2 ? 0 : 4)); break;
                default: row[x] = static_cast<uint8_t>(index);
            }
        }
    }
    return dib;
}

// Compares the pixel buffers whole, row padding included, so both bitmaps must hold the same
// padding bytes and not just show the same picture. The checks do not stop at the first
// difference, so one run shows each field that differs.
void ExpectSameDib(const Dib& actual, const Dib& expected) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.bitsPerPixel, expected.bitsPerPixel);
    EXPECT_EQ(actual.palette, expected.palette);
    EXPECT_EQ(actual.pixels, expected.pixels);
}

// ---------------------------------------------------------------- round trips

struct RoundTrip {
    // paletteSize is 0 for the depths without a palette.
    int bitsPerPixel, width, height, paletteSize;
};

class BmpRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BmpRoundTrip, KeepsDepthPaletteAndPixelsAndImageMagickAgrees) {
    const RoundTrip c = GetParam();
    // The seed comes from the depth and width, so cases get different data that stays the same
    // from run to run: 8 bits at width 37 uses 8037.
    const Dib original = RandomDib(c.bitsPerPixel, c.width, c.height, c.paletteSize, 1000u * c.bitsPerPixel + c.width);
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "round.bmp").string();
    SaveBmpFile(original, path);
    const Bytes file = ReadAll(path);
    // Saving to a file and encoding in memory must give the same bytes, so the checks below hold
    // for both.
    EXPECT_EQ(file, EncodeBmp(original));

    // The plain layout: 40-byte header, bottom-up, uncompressed, exactly the palette.
    const uint32_t colours = c.bitsPerPixel <= 8 ? static_cast<uint32_t>(c.paletteSize) : 0;
    // Fatal, because the fields read below reach up to byte 49 and the readers do not check the
    // range; 54 is the 14-byte file header and the 40-byte info header.
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32At(file, kFileSize), file.size());
    EXPECT_EQ(U32At(file, kHeaderSize), 40u);
    // The pixels follow the palette directly: with 5 colours they start at 54 + 20 = 74.
    EXPECT_EQ(U32At(file, kPixelOffset), 54 + 4 * colours);
    EXPECT_EQ(static_cast<int32_t>(U32At(file, kWidth)), c.width);
    EXPECT_EQ(static_cast<int32_t>(U32At(file, kHeight)), c.height);
    EXPECT_EQ(U16At(file, kPlanes), 1);
    EXPECT_EQ(U16At(file, kDepth), c.bitsPerPixel);
    EXPECT_EQ(U32At(file, kCompression), 0u);
    // Rows count with their padding: 5 pixels of 24 bits are 15 bytes in a row of 16, so 4 rows
    // make 64.
    EXPECT_EQ(U32At(file, kImageSize), static_cast<uint32_t>(original.Stride() * c.height));
    EXPECT_EQ(U32At(file, kColorsUsed), colours);
    EXPECT_EQ(file.size(), 54 + 4 * colours + original.pixels.size());

    // Our reader must give back the same bitmap, and ImageMagick the same colours: a mistake that
    // our writer and reader share would pass the first check but not the second.
    ExpectSameDib(LoadBmpFile(path), original);
    EXPECT_EQ(MagickColours(scratch, path), ColoursOf(original));
}

// Widths that leave row padding and partly used bytes; palettes short and full.
INSTANTIATE_TEST_SUITE_P(Depths, BmpRoundTrip,
                         ::testing::Values(RoundTrip{1, 1, 1, 2}, RoundTrip{1, 7, 3, 2}, RoundTrip{1, 9, 4, 1},
                                           RoundTrip{1, 33, 5, 2}, RoundTrip{4, 3, 2, 16}, RoundTrip{4, 13, 5, 5},
                                           RoundTrip{8, 1, 1, 1}, RoundTrip{8, 6, 3, 200}, RoundTrip{8, 37, 4, 256},
                                           RoundTrip{24, 1, 3, 0}, RoundTrip{24, 5, 4, 0}, RoundTrip{24, 7, 2, 0},
                                           RoundTrip{32, 3, 3, 0}, RoundTrip{32, 10, 1, 0}),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, hence a form such as bits4_13x5_palette5.
                             const RoundTrip& c = info.param;
                             return Format("bits%d_%dx%d_palette%d", c.bitsPerPixel, c.width, c.height,
                                           c.paletteSize);
                         });

// ---------------------------------------------------------------- files ImageMagick writes

constexpr const char* kManyColours =
    "-size 37x9 xc:black -channel R -fx 'i/w' -channel G -fx 'j/h' -channel B -fx '(i*j%17)/16' +channel";

struct MagickFile {
    const char* label;
    // Ends with the format prefix, such as BMP3:, to which the test appends the path directly.
    std::string arguments;  // everything before the output file
    int width, height;
    uint32_t headerSize;
    // The depth stored in the file, not that of the Dib: a 16-bit file is read into 32 bits.
    int fileDepth;
    uint32_t compression;
};

class BmpFromImageMagick : public ::testing::TestWithParam<MagickFile> {};

TEST_P(BmpFromImageMagick, ReadsTheColoursImageMagickReads) {
    const MagickFile& c = GetParam();
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "magick.bmp").string();
    ASSERT_TRUE(Convert(c.arguments + path)) << "ImageMagick could not write the fixture";
    const Bytes file = ReadAll(path);
    // The fixture is the kind this case is about.
    ASSERT_EQ(U32At(file, kHeaderSize), c.headerSize);
    // With a 12-byte header the depth lies at 14 + 4 + 2 + 2 + 2 = 24, and there is no compression
    // field: the bytes at kCompression would already belong to the palette or the pixels.
    const bool core = c.headerSize == 12;
    ASSERT_EQ(U16At(file, core ? 24 : size_t{kDepth}), c.fileDepth);
    ASSERT_EQ(core ? 0u : U32At(file, kCompression), c.compression);

    const Dib dib = LoadBmpFile(path);
    EXPECT_EQ(dib.width, c.width);
    EXPECT_EQ(dib.height, c.height);
    EXPECT_EQ(dib.bitsPerPixel, c.fileDepth == 16 ? 32 : c.fileDepth);
    const Bytes expected = MagickColours(scratch, path);
    EXPECT_EQ(ColoursOf(dib), expected);

    if (c.fileDepth <= 8) {
        // A 12-byte header holds no colour count, so its palette has the full size of the depth,
        // 16 entries at 4 bits. For the longer headers this relies on the fixture giving its count
        // rather than 0.
        const size_t entries = core ? size_t{1} << c.fileDepth : U32At(file, kColorsUsed);
        const int entrySize = core ? 3 : 4;
        // The palette starts right after the header, at 26, 54 or 138 for the header sizes in the
        // table.
        const size_t at = 14 + c.headerSize;
        EXPECT_EQ(PaletteBytes(dib.palette, entrySize), Bytes(file.begin() + at, file.begin() + at + entries * entrySize));
    }
    const Bytes ours = EncodeBmp(dib);
    // Our writer neither compresses nor keeps 16 bits, so for such files the stored bytes differ
    // although the colours are equal; those cases rest on the colour comparison below.
    if (c.compression == 0 && c.fileDepth != 16) {
        // Uncompressed: our file holds the same pixel bytes, index for index.
        EXPECT_EQ(Bytes(ours.begin() + U32At(ours, kPixelOffset), ours.end()),
                  Bytes(file.begin() + U32At(file, kPixelOffset), file.end()));
    }
    const std::string again = (scratch / "again.bmp").string();
    WriteAll(again, ours);
    EXPECT_EQ(MagickColours(scratch, again), expected) << "ImageMagick reads our copy differently";
}

TEST(BmpFromImageMagick, BilevelFileWithTheDarkerColourFirstKeepsItsIndices) {
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "bilevel.bmp").string();
    ASSERT_TRUE(Convert("-size 13x5 gradient:black-white -threshold 50% -type bilevel BMP3:" + path));
    const Dib dib = LoadBmpFile(path);
    ASSERT_EQ(dib.bitsPerPixel, 1);
    ASSERT_EQ(dib.palette.size(), 2u);
    const auto brightness = [](const TRGBQuad& c) { return c.rgbRed + c.rgbGreen + c.rgbBlue; };
    // The expectations below name indices, not colours. If the fixture came with the lighter
    // colour first, they would be the wrong way round, so the test stops here instead.
    ASSERT_LT(brightness(dib.palette[0]), brightness(dib.palette[1])) << "the fixture must start with the darker colour";
    // The top row is dark and the bottom row light: index 0 above, 1 below.
    const Bytes colours = MagickColours(scratch, path);
    for (int x = 0; x < dib.width; ++x) {
        EXPECT_EQ(IndexAt(dib, x, 0), 0) << x;
        EXPECT_EQ(IndexAt(dib, x, dib.height - 1), 1) << x;
        // The first 3 * width bytes are the top row, and 3 * x is the red of pixel x in it.
        EXPECT_EQ(colours[3 * x], dib.palette[0].rgbRed);
    }
    EXPECT_EQ(ColoursOf(dib), colours);
}

// The numbers after the arguments are width, height, header size, stored depth and compression;
// the test checks the last three before decoding, so an ImageMagick that writes another kind of
// file fails the case instead of quietly testing something else. BMP2: gives the 12-byte header,
// BMP3: the 40-byte one and BMP: the 124-byte one. Compression 1 is RLE8 and 3 is bit fields.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpFromImageMagick,
    ::testing::Values(
        MagickFile{"bilevel", "-size 13x5 gradient:black-white -threshold 50% -type bilevel BMP3:", 13, 5, 40, 1, 0},
        MagickFile{"palette4", "-size 7x5 gradient:red-blue -type palette -compress None BMP3:", 7, 5, 40, 4, 0},
        MagickFile{"palette8", std::string(kManyColours) + " -type palette -compress None BMP3:", 37, 9, 40, 8, 0},
        MagickFile{"rle8", std::string(kManyColours) + " -type palette -compress RLE BMP3:", 37, 9, 40, 8, 1},
        MagickFile{"rle8_v5", "-size 7x5 gradient:red-blue -type palette -compress RLE BMP:", 7, 5, 124, 8, 1},
        MagickFile{"truecolor24", "-size 7x5 gradient:red-blue -type truecolor BMP3:", 7, 5, 40, 24, 0},
        MagickFile{"alpha32", "-size 7x5 gradient:red-blue -alpha on -define bmp3:alpha=true BMP3:", 7, 5, 40, 32, 0},
        MagickFile{"bitfields32_v5", "-size 7x5 gradient:red-blue -alpha on BMP:", 7, 5, 124, 32, 3},
        MagickFile{"rgb565_v5", "-size 7x5 gradient:red-blue -type truecolor -define bmp:subtype=RGB565 BMP:", 7, 5,
                   124, 16, 3},
        MagickFile{"rgb555_v5", "-size 9x3 gradient:yellow-navy -type truecolor -define bmp:subtype=RGB555 BMP:", 9, 3,
                   124, 16, 3},
        MagickFile{"core1", "-size 13x5 gradient:black-white -threshold 50% -type bilevel BMP2:", 13, 5, 12, 1, 0},
        MagickFile{"core4", "-size 13x5 gradient:red-blue -colors 12 -type palette BMP2:", 13, 5, 12, 4, 0},
        MagickFile{"core8", std::string(kManyColours) + " -type palette -compress None BMP2:", 37, 9, 12, 8, 0},
        MagickFile{"core24", "-size 13x5 gradient:red-blue -type truecolor BMP2:", 13, 5, 12, 24, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- files assembled here

// Run-length data of every kind: encoded runs, absolute runs of odd and even
// length (with their padding), a jump, early ends of line, runs into the row
// padding (as encoders that compress whole padded rows write them).
BmpParts Rle8File() {
    BmpParts p;
    p.width = 9;  // rows padded to 12
    p.height = 6;
    p.compression = 1;
    // The palette stops at 16 entries although 8 bits allow 256, so the stream below must keep its
    // indices at 0x0F or less.
    p.colorsUsed = 16;
    p.palette = PaletteBytes(DistinctPalette(16));
    // A pair (n, v) paints n pixels of index v; after a zero, 0 ends the line, 1 ends the bitmap,
    // 2 jumps by the next two bytes, and 3 or more copies that many indices, padded to an even
    // number of bytes. The bottom row gets 3 + 4 + 2 = 9 pixels. In the third row the jump goes
    // from (2, 2) by 3 and 1 to (5, 3), rows counted from the bottom. The last row gets 5 + 6 = 11
    // pixels, two more than its width but within the 12 bytes of the padded row.
    p.bits = {
        0x03, 0x05, 0x00, 0x04, 0x0A, 0x0B, 0x0C, 0x0D, 0x02, 0x07, 0x00, 0x00,  // bottom row
        0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x06, 0x08, 0x00, 0x00,              // absolute 3, padded
        0x02, 0x09, 0x00, 0x02, 0x03, 0x01, 0x04, 0x0A, 0x00, 0x00,              // jump to (5, 3)
        0x01, 0x0B, 0x00, 0x00,                                                  // rest of row left 0
        0x00, 0x05, 0x0E, 0x0F, 0x01, 0x02, 0x03, 0x00, 0x06, 0x04,              // run into the padding
        0x00, 0x00, 0x00, 0x01,
    };
    return p;
}

BmpParts Rle4File() {
    BmpParts p;
    p.width = 11;  // rows padded to 16
    p.height = 5;
    p.bitsPerPixel = 4;
    p.compression = 2;
    p.palette = PaletteBytes(DistinctPalette(16));
    // At 4 bits a run alternates between the two halves of its byte: 0x05, 0x12 paints 1, 2, 1, 2,
    // 1. Copied indices are packed two to a byte, and the padding goes by bytes: 6 indices take 3
    // bytes and one of padding, 3 indices take 2 bytes and none. The last row gets 7 + 6 = 13
    // pixels, past its width of 11 but within the padded 16.
    p.bits = {
        0x05, 0x12, 0x00, 0x06, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00,  // run of 5 alternating, absolute 6
        0x00, 0x05, 0x9A, 0xBC, 0xD0, 0x00, 0x03, 0xEF, 0x03, 0x11,  // absolute 5 in 3 bytes, padded
        0x00, 0x00,                                                  //
        0x02, 0x21, 0x00, 0x02, 0x04, 0x01, 0x00, 0x03, 0x45, 0x60,  // jump to (6, 3), absolute 3
        0x00, 0x00,                                                  //
        0x07, 0x3C, 0x06, 0x5A, 0x00, 0x00, 0x00, 0x01,              // run into the padding
    };
    return p;
}

BmpParts UncompressedFile(uint32_t headerSize, int width, int height, uint16_t depth, uint32_t compression,
                          std::vector<uint32_t> masks) {
    BmpParts p;
    p.headerSize = headerSize;
    p.width = width;
    p.height = height;
    p.bitsPerPixel = depth;
    p.compression = compression;
    p.masks = std::move(masks);
    if (depth <= 8) {
        // Five colours suit depths of 4 and 8; at 1 bit they would be more than the depth allows.
        // A 12-byte header cannot state this count, so such a case has to replace the palette with
        // a full one.
        p.colorsUsed = 5;
        p.palette = PaletteBytes(DistinctPalette(5));
    }
    // Random bytes fill the row padding too, and a negative height still gives a positive number
    // of rows. At 16 bits and width 5 a row has 10 bytes of pixels and 2 of padding.
    p.bits = RandomBytes(static_cast<size_t>(Dib::StrideFor(width, depth)) * std::abs(height), width * 7 + depth);
    if (depth <= 8)
        for (uint8_t& b : p.bits) b &= depth == 8 ? 0x03 : depth == 4 ? 0x33 : 0xFF;  // indices inside the palette
    return p;
}

struct AssembledFile {
    const char* label;
    std::function<BmpParts()> parts;
    // 16-bit files are expected at 32, since their pixels are widened on reading.
    int depth;  // of the Dib read
};

class BmpAssembled : public ::testing::TestWithParam<AssembledFile> {};

TEST_P(BmpAssembled, ReadsTheColoursImageMagickReads) {
    const AssembledFile& c = GetParam();
    const BmpParts parts = c.parts();
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "assembled.bmp").string();
    WriteAll(path, parts.Build());
    const Dib dib = LoadBmpFile(path);
    EXPECT_EQ(dib.width, parts.width);
    // The sign of a stored height only tells the order of the rows; the Dib read has a positive
    // height and its rows from the top.
    EXPECT_EQ(dib.height, std::abs(parts.height));
    EXPECT_EQ(dib.bitsPerPixel, c.depth);
    EXPECT_EQ(ColoursOf(dib), MagickColours(scratch, path));
}

// Metafiles hold bitmaps without the file header: the pixels are found
// after the header, its masks and its palette.
TEST_P(BmpAssembled, ReadsTheSameWithoutItsFileHeader) {
    const Bytes file = GetParam().parts().Build();
    const Dib whole = DecodeBmp(file, "file.bmp");
    // Dropping the first 14 bytes also drops the pixel offset, so the decoder has to work out the
    // start of the pixels from the header, masks and palette. Both ways must agree for each kind
    // in the table.
    ExpectSameDib(DecodePackedDib(std::span<const uint8_t>(file).subspan(14), "packed"), whole);
}

// Masks are given in the order red, green, blue and, in the 108-byte header, alpha. 0xF800, 0x07E0
// and 0x001F are 5, 6 and 5 bits wide; the shuffled case puts red in the middle of the pixel and
// blue at its top, so a reader that assumed the usual places would show wrong colours. The
// negative heights are files stored from the top down.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpAssembled,
    ::testing::Values(
        AssembledFile{"rle8_escapes", Rle8File, 8}, AssembledFile{"rle4_escapes", Rle4File, 4},
        AssembledFile{"rgb555_plain16", [] { return UncompressedFile(40, 5, 3, 16, 0, {}); }, 32},
        AssembledFile{"rgb565_masks_after_header",
                      [] { return UncompressedFile(40, 3, 2, 16, 3, {0xF800, 0x07E0, 0x001F}); }, 32},
        AssembledFile{"bitfields32_shuffled",
                      [] { return UncompressedFile(40, 3, 2, 32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}); }, 32},
        AssembledFile{"v2_header_555", [] { return UncompressedFile(52, 6, 2, 16, 3, {0x7C00, 0x03E0, 0x001F}); }, 32},
        AssembledFile{"v4_header_top_down8", [] { return UncompressedFile(108, 7, -3, 8, 0, {}); }, 8},
        AssembledFile{"v4_header_top_down_bitfields",
                      [] { return UncompressedFile(108, 5, -2, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0}); }, 32},
        AssembledFile{"top_down24", [] { return UncompressedFile(40, 5, -4, 24, 0, {}); }, 24},
        AssembledFile{"top_down4", [] { return UncompressedFile(40, 3, -2, 4, 0, {}); }, 4},
        AssembledFile{"core_palette8", [] {
                          // The 12-byte header has no room for the count of 5, so a reader expects
                          // 256 entries of 3 bytes; the palette is replaced to match. The pixels
                          // keep their indices of 0 to 3.
                          BmpParts p = UncompressedFile(12, 6, 2, 8, 0, {});
                          p.palette = PaletteBytes(DistinctPalette(256), 3);
                          return p;
                      }, 8}),
    [](const auto& info) { return std::string(info.param.label); });

// A file read from disk has its rows put in place within the buffer it was
// read into: the same bitmap as decoding a copy of its bytes, rows in order
// whichever way up they are stored, whatever follows the pixel data.
struct InPlaceRows {
    const char* label;
    // A negative height stores the rows from the top down.
    int width, height;
    uint16_t depth;
};

class BmpFileRowsInPlace : public ::testing::TestWithParam<InPlaceRows> {};

TEST_P(BmpFileRowsInPlace, MatchDecodingACopy) {
    const InPlaceRows& c = GetParam();
    BmpParts parts = UncompressedFile(40, c.width, c.height, c.depth, 0, {});
    Bytes file = parts.Build();
    // The rows must be found from the pixel offset. Counted back from the end of the file, they
    // would be three bytes off.
    file.insert(file.end(), {0xEE, 0xEE, 0xEE});  // trailing bytes beyond the rows
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "rows.bmp").string();
    WriteAll(path, file);

    const Dib loaded = LoadBmpFile(path);
    ExpectSameDib(loaded, DecodeBmp(file, "rows.bmp"));
    const size_t stride = Dib::StrideFor(c.width, c.depth);
    const int rows = std::abs(c.height);
    ASSERT_EQ(loaded.pixels.size(), stride * rows);
    for (int y = 0; y < rows; ++y) {
        // Row y from the top of a bottom-up file is stored at rows - 1 - y: of 7 rows, row 0 is
        // stored as the seventh and row 3 stays where it is. Rows stored from the top keep their
        // place.
        const int stored = c.height < 0 ? y : rows - 1 - y;
        // Compares whole strides. The stored padding is random, so this also shows that it is
        // carried along with its row.
        EXPECT_EQ(Bytes(loaded.Row(y), loaded.Row(y) + stride),
                  Bytes(parts.bits.begin() + stride * stored, parts.bits.begin() + stride * (stored + 1)))
            << "row " << y;
    }
}

// An odd number of rows leaves a middle one that is its own mirror, an even number does not, and a
// single row has nothing to change places with. The top-down cases must stay in their stored
// order.
INSTANTIATE_TEST_SUITE_P(
    Rows, BmpFileRowsInPlace,
    ::testing::Values(InPlaceRows{"BottomUpOddRows24", 5, 7, 24}, InPlaceRows{"BottomUpEvenRows32", 3, 4, 32},
                      InPlaceRows{"BottomUpOneRow8", 9, 1, 8}, InPlaceRows{"TopDown24", 6, -5, 24},
                      InPlaceRows{"TopDownOneRow8", 13, -1, 8}, InPlaceRows{"BottomUpPadded4", 7, 6, 4}),
    [](const auto& info) { return std::string(info.param.label); });

// A large file is read into one buffer of its size, which becomes the
// bitmap's: none twice as large when the read reaches the end, no second one
// for the rows.
TEST(BmpFileRowsInPlace, ALargeFileIsReadIntoOneBufferOfItsSize) {
    Dib picture;
    picture.width = 1001;
    picture.height = 700;
    picture.bitsPerPixel = 24;
    // 1001 pixels of 24 bits take 3003 bytes in a row of 3004, so the picture is 2,102,800 bytes
    // and the file 54 more.
    picture.pixels = RandomBytes(picture.Stride() * picture.height, 1001);
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "large.bmp").string();
    SaveBmpFile(picture, path);
    const size_t fileSize = std::filesystem::file_size(path);

    // Starts after the picture has been made and saved, so that those buffers do not count towards
    // the largest allocation.
    LargestAllocation watch;
    const Dib loaded = LoadBmpFile(path);
    // One byte above the file size is allowed. A buffer doubled when the read reaches the end
    // would be about 4.2 million bytes and fail.
    EXPECT_LE(watch.Bytes(), fileSize + 1);
    ExpectSameDib(loaded, picture);
}

// An early end of bitmap leaves the rest at index 0: the same bitmap as one
// that spells the zeros out (which ImageMagick confirms).
TEST(BmpAssembled, EarlyEndOfBitmapLeavesTheRestAtIndexZero) {
    BmpParts early = Rle8File();
    early.bits = {0x03, 0x05, 0x00, 0x01};
    BmpParts spelledOut = early;
    // The bottom row is 3 pixels of index 5 and 6 of index 0, which fills the width of 9; the loop
    // below adds a run of 9 zeros and an end of line for each of the other 5 rows.
    spelledOut.bits = {0x03, 0x05, 0x06, 0x00, 0x00, 0x00};
    for (int row = 1; row < early.height; ++row) spelledOut.bits.insert(spelledOut.bits.end(), {0x09, 0x00, 0x00, 0x00});
    spelledOut.bits.insert(spelledOut.bits.end(), {0x00, 0x01});
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "spelled-out.bmp").string();
    WriteAll(path, spelledOut.Build());
    const Dib dib = DecodeBmp(early.Build(), "early.bmp");
    ExpectSameDib(dib, LoadBmpFile(path));
    EXPECT_EQ(ColoursOf(dib), MagickColours(scratch, path));
    // The stream's first row is the bottom one, so it is the last row of the Dib. The run of 3
    // ends at x = 2, and x = 3 is the first pixel the stream leaves out.
    EXPECT_EQ(IndexAt(dib, 2, dib.height - 1), 5);
    EXPECT_EQ(IndexAt(dib, 3, dib.height - 1), 0);
}

// The fixtures' runs into the row padding must not leave anything there.
TEST(BmpAssembled, RunsIntoTheRowPaddingAreDropped) {
    for (const BmpParts& parts : {Rle8File(), Rle4File()}) {
        const Dib dib = DecodeBmp(parts.Build(), "padded.bmp");
        // The pixels a stored row has room for: 12 at 8 bits and width 9, 16 at 4 bits and width
        // 11. The loop looks at those from the width on, which ColoursOf never shows.
        const int paddedWidth = dib.Stride() * 8 / dib.bitsPerPixel;
        for (int y = 0; y < dib.height; ++y)
            for (int x = dib.width; x < paddedWidth; ++x)
                EXPECT_EQ(IndexAt(dib, x, y), 0) << dib.bitsPerPixel << " bits, " << x << "," << y;
    }
}

TEST(BmpAssembled, TopDownRowsComeOutInTheSameOrderAsBottomUp) {
    BmpParts bottomUp = UncompressedFile(40, 5, 4, 24, 0, {});
    BmpParts topDown = bottomUp;
    topDown.height = -4;
    const size_t stride = bottomUp.bits.size() / 4;
    topDown.bits.clear();
    // Turns the order of the stored rows around while the negative height declares that order, so
    // both files describe the same picture.
    for (int row = 3; row >= 0; --row)
        topDown.bits.insert(topDown.bits.end(), bottomUp.bits.begin() + row * stride,
                            bottomUp.bits.begin() + (row + 1) * stride);
    ExpectSameDib(DecodeBmp(topDown.Build(), "top-down.bmp"), DecodeBmp(bottomUp.Build(), "bottom-up.bmp"));
}

// Every channel width widens to the full 8-bit range: zero stays 0, full scale
// becomes 255, and each value lands within one step of its exact proportion.
TEST(BmpAssembled, BitFieldChannelsOfEveryWidthSpanTheFullRange) {
    for (int bits = 1; bits <= 12; ++bits) {
        // The largest value of the channel. The row holds one pixel for each value from 0 to this,
        // 4096 pixels at 12 bits.
        const uint32_t most = (1u << bits) - 1;
        BmpParts p;
        p.headerSize = 56;  // room for an alpha mask
        p.width = static_cast<int>(most + 1);
        p.bitsPerPixel = 32;
        p.compression = 3;
        // Red starts at bit 3 and alpha at bit 18, so even at 12 bits they stay apart (bits 3 to
        // 14 and 18 to 29) and neither starts at the edge of a byte. The empty green and blue
        // masks must read as 0.
        p.masks = {most << 3, 0, 0, most << 18};
        // Alpha falls as red rises, so a reader that mixed up the two channels would be found out:
        // at 5 bits, pixel 3 has red 3 and alpha 28.
        for (uint32_t v = 0; v <= most; ++v) Put(p.bits, v << 3 | (most - v) << 18, 4);
        const Dib dib = DecodeBmp(p.Build(), "fields.bmp");
        ASSERT_EQ(dib.bitsPerPixel, 32);
        for (uint32_t v = 0; v <= most; ++v) {
            const uint8_t* quad = dib.Row(0) + 4 * v;
            const double exactRed = v * 255.0 / most, exactAlpha = (most - v) * 255.0 / most;
            // At 2 bits the values 0 to 3 stand for 0, 85, 170 and 255. A tolerance of 1 leaves
            // the rounding open, while the ends of the range are checked exactly after the loop.
            EXPECT_NEAR(quad[2], exactRed, 1.0) << bits << " bits, value " << v;
            EXPECT_NEAR(quad[3], exactAlpha, 1.0) << bits << " bits, alpha " << most - v;
            EXPECT_EQ(quad[1], 0);
            EXPECT_EQ(quad[0], 0);
        }
        EXPECT_EQ(dib.Row(0)[2], 0) << bits;
        EXPECT_EQ(dib.Row(0)[4 * most + 2], 255) << bits;
        EXPECT_EQ(dib.Row(0)[3], 255) << bits;
    }
}

// ---------------------------------------------------------------- malformed files

Bytes Valid8() { return EncodeBmp(RandomDib(8, 5, 3, 4, 7)); }
// Puts a stream on Rle8File's canvas of 9 × 6, its rows padded to 12. The refused runs therefore
// reach 13 pixels (0x0D, or 5 + 8), one past the padding and not merely past the width. Six line
// ends lead just below the last row, where a good stream may stand to end the bitmap, but painting
// there or a seventh line end is refused.
Bytes Rle8WithStream(Bytes stream) {
    BmpParts p = Rle8File();
    p.bits = std::move(stream);
    return p.Build();
}
// Its masks take bytes 54 to 65 and its pixels start at 66, so an offset of 58 points into the
// masks.
Bytes Fields16() { return UncompressedFile(40, 3, 2, 16, 3, {0xF800, 0x07E0, 0x001F}).Build(); }
// Its palette of 256 entries of 3 bytes starts at 26 and its pixels at 794. Width and depth are
// two-byte fields at 18 and 24, which is why the cases for this file do not use kWidth and kDepth
// alone with their default size.
Bytes Core8() {
    BmpParts p = UncompressedFile(12, 6, 2, 8, 0, {});
    p.palette = PaletteBytes(DistinctPalette(256), 3);
    return p.Build();
}

struct MalformedFile {
    const char* label;
    std::function<Bytes()> bytes;
    const char* reason;  // part of the message that says what is wrong
};

class MalformedBmp : public ::testing::TestWithParam<MalformedFile> {};

TEST_P(MalformedBmp, IsRefusedWithAMessageNamingTheFile) {
    const MalformedFile& c = GetParam();
    const std::string name = std::string(c.label) + ".bmp";
    try {
        const Dib dib = DecodeBmp(c.bytes(), name);
        // Reached when the decoder accepts the file; the size and depth in the message show what
        // it made of it. An exception of another type is not caught here and fails the test as
        // well.
        FAIL() << "accepted as " << dib.width << " × " << dib.height << " at " << dib.bitsPerPixel << " bits";
    } catch (const EInvalidGraphic& e) {
        EXPECT_THAT(e.Message(), HasSubstr("\"" + name + "\" is not a valid bitmap: "));
        EXPECT_THAT(e.Message(), HasSubstr(c.reason));
    }
}

// The numbers follow from Valid8, a file of 94 bytes: headers up to 54, four palette entries up to
// 70, then 24 bytes of pixels. Cuts at 12 and 40 fall in the two headers, an offset of 58 falls in
// the palette, and 256 colours would need 1024 bytes where 40 are left. 20000 × 20000 keeps each
// side within its limit but makes 400,000,000 pixels. Each case asks for its own reason, so a file
// refused by the wrong check fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBmp,
    ::testing::Values(
        MalformedFile{"empty", [] { return Bytes(); }, "ends inside its header"},
        MalformedFile{"cut_in_file_header", [] { return Prefix(Valid8(), 12); }, "ends inside its header"},
        MalformedFile{"cut_in_info_header", [] { return Prefix(Valid8(), 40); }, "ends inside its header"},
        MalformedFile{"bad_signature", [] { return With(Valid8(), 0, 'P', 1); }, "signature \"BM\""},
        MalformedFile{"header_size_41", [] { return With(Valid8(), kHeaderSize, 41); }, "header size of 41"},
        MalformedFile{"header_size_huge", [] { return With(Valid8(), kHeaderSize, 0xFFFFFFF0); }, "header size"},
        MalformedFile{"width_zero", [] { return With(Valid8(), kWidth, 0); }, "width of 0 pixels"},
        MalformedFile{"width_negative", [] { return With(Valid8(), kWidth, static_cast<uint32_t>(-5)); },
                      "width of -5 pixels"},
        MalformedFile{"height_zero", [] { return With(Valid8(), kHeight, 0); }, "height of 0 pixels"},
        MalformedFile{"width_beyond_limit", [] { return With(Valid8(), kWidth, 40000); }, "pixels a side"},
        MalformedFile{"height_most_negative", [] { return With(Valid8(), kHeight, static_cast<uint32_t>(INT32_MIN)); },
                      "pixels a side"},
        MalformedFile{"area_beyond_limit", [] { return With(With(Valid8(), kWidth, 20000), kHeight, 20000); },
                      "exceeds the limit of 268435456 pixels"},
        MalformedFile{"claims_more_pixels_than_the_file_holds",
                      [] { return With(With(Valid8(), kWidth, 4000), kHeight, 4000); }, "pixel data is truncated"},
        MalformedFile{"depth_3", [] { return With(Valid8(), kDepth, 3, 2); }, "depth of 3 bits per pixel"},
        MalformedFile{"depth_0", [] { return With(Valid8(), kDepth, 0, 2); }, "depth of 0 bits per pixel"},
        MalformedFile{"compression_unknown", [] { return With(Valid8(), kCompression, 7); }, "compression method 7"},
        MalformedFile{"rle4_at_8_bits", [] { return With(Valid8(), kCompression, 2); }, "RLE4 does not suit 8 bits"},
        MalformedFile{"bit_fields_at_8_bits", [] { return With(Valid8(), kCompression, 3); },
                      "bit fields does not suit 8 bits"},
        MalformedFile{"palette_beyond_depth", [] { return With(Valid8(), kColorsUsed, 257); }, "palette of 257 colours"},
        MalformedFile{"palette_beyond_1_bit", [] { return With(With(Valid8(), kDepth, 1, 2), kColorsUsed, 3); },
                      "palette of 3 colours is larger than the 2"},
        MalformedFile{"palette_count_huge", [] { return With(Valid8(), kColorsUsed, 0xFFFFFFFF); }, "colours is larger"},
        MalformedFile{"palette_beyond_file", [] { return With(Valid8(), kColorsUsed, 256); }, "palette is truncated"},
        MalformedFile{"offset_beyond_file", [] { return With(Valid8(), kPixelOffset, 0x7FFFFFFF); },
                      "beyond the end of the file"},
        MalformedFile{"offset_zero", [] { return With(Valid8(), kPixelOffset, 0); }, "points into its header"},
        MalformedFile{"offset_inside_palette", [] { return With(Valid8(), kPixelOffset, 58); },
                      "points into its header"},
        MalformedFile{"offset_inside_masks", [] { return With(Fields16(), kPixelOffset, 58); },
                      "points into its header"},
        MalformedFile{"pixels_cut", [] { return Prefix(Valid8(), Valid8().size() - 1); }, "pixel data is truncated"},
        MalformedFile{"rle_top_down", [] { return With(Rle8File().Build(), kHeight, static_cast<uint32_t>(-6)); },
                      "top-down"},
        MalformedFile{"rle_run_past_row", [] { return Rle8WithStream({0x0D, 0x01, 0x00, 0x01}); }, "past the edge"},
        MalformedFile{"rle_absolute_past_row",
                      [] { return Rle8WithStream({0x05, 0x01, 0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0x01}); },
                      "past the edge"},
        MalformedFile{"rle_run_below_last_row",
                      [] { return Rle8WithStream({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x01, 0x00, 0x01}); },
                      "run of compressed pixels goes past the edge"},
        MalformedFile{"rle_line_ends_below_last_row",
                      [] { return Rle8WithStream({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01}); },
                      "moves past the edge"},
        MalformedFile{"rle_jump_past_row", [] { return Rle8WithStream({0x00, 0x02, 0x0D, 0x00, 0x00, 0x01}); },
                      "moves past the edge"},
        MalformedFile{"rle_jump_below_last_row", [] { return Rle8WithStream({0x00, 0x02, 0x00, 0x07, 0x00, 0x01}); },
                      "moves past the edge"},
        MalformedFile{"rle_without_end", [] { return Rle8WithStream({0x03, 0x05, 0x00, 0x00}); },
                      "compressed pixel data is truncated"},
        MalformedFile{"rle_absolute_cut", [] { return Rle8WithStream({0x00, 0x05, 0x01, 0x02}); },
                      "compressed pixel data is truncated"},
        MalformedFile{"rle_absolute_padding_cut", [] { return Rle8WithStream({0x00, 0x03, 0x01, 0x02, 0x03}); },
                      "compressed pixel data is truncated"},
        MalformedFile{"rle_jump_cut", [] { return Rle8WithStream({0x00, 0x02}); }, "compressed pixel data is truncated"},
        MalformedFile{"rle4_run_past_row",
                      [] {
                          BmpParts p = Rle4File();
                          // 0x11 is a run of 17 pixels: the width is 11 and the padded row holds
                          // 16, so it goes one past the padding.
                          p.bits = {0x11, 0x12, 0x00, 0x01};
                          return p.Build();
                      },
                      "past the edge"},
        MalformedFile{"rle4_absolute_past_row",
                      [] {
                          BmpParts p = Rle4File();
                          // 17 copied indices take 9 bytes and one of padding, then the bitmap
                          // ends. The data is complete, so the row's edge is what the decoder has
                          // to refuse.
                          p.bits = {0x00, 0x11, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF1, 0x20, 0x00, 0x00, 0x01};
                          return p.Build();
                      },
                      "past the edge"},
        MalformedFile{"mask_not_one_run", [] { return With(Fields16(), kFirstMask, 0xF00F); }, "colour mask 0x0000F00F"},
        MalformedFile{"mask_beyond_16_bits", [] { return With(Fields16(), kFirstMask, 0x1F0000); },
                      "within 16 bits per pixel"},
        MalformedFile{"masks_cut", [] { return Prefix(Fields16(), 14 + 40 + 6); }, "ends inside its header"},
        MalformedFile{"core_depth_16", [] { return With(Core8(), 24, 16, 2); }, "is not 1, 4, 8 or 24"},
        MalformedFile{"core_width_zero", [] { return With(Core8(), 18, 0, 2); }, "width of 0 pixels"},
        MalformedFile{"core_palette_cut", [] { return Prefix(Core8(), 26 + 100); }, "palette is truncated"}),
    [](const auto& info) { return std::string(info.param.label); });

// The files the table breaks are themselves good, so each case shows one fault.
TEST(MalformedBmp, TheFilesTheTableBreaksAreValid) {
    for (const Bytes& file : {Valid8(), Rle8File().Build(), Rle4File().Build(), Fields16(), Core8()})
        EXPECT_NO_THROW(DecodeBmp(file, "good.bmp"));
}

// Files for the two tests below. Each must need its last byte, be it row padding or the
// end-of-bitmap code: one with bytes after its pixels would still be good when cut and would fail
// the truncation test.
std::vector<Bytes> GoodFiles() {
    return {Valid8(), EncodeBmp(RandomDib(1, 9, 2, 2, 3)), EncodeBmp(RandomDib(24, 3, 2, 0, 4)),
            Rle8File().Build(), Rle4File().Build(), Fields16(), Core8(),
            UncompressedFile(124, 3, -2, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}).Build()};
}

TEST(MalformedBmp, EveryTruncationOfAGoodFileIsRefused) {
    for (const Bytes& file : GoodFiles()) {
        // Checked first, as a file that is refused whole would pass the loop below without showing
        // anything.
        ASSERT_NO_THROW(DecodeBmp(file, "whole.bmp"));
        for (size_t size = 0; size < file.size(); ++size)
            EXPECT_THROW(DecodeBmp(Prefix(file, size), "cut.bmp"), EInvalidGraphic) << size << " of " << file.size();
    }
}

// Random damage either reads as a consistent bitmap or is refused; nothing
// else escapes (and the sanitizer build sees every access).
TEST(MalformedBmp, RandomDamageIsReadConsistentlyOrRefused) {
    // A fixed seed makes the 8 × 400 damaged files the same in each run.
    std::mt19937 random(2024);
    int refused = 0, read = 0;
    for (const Bytes& good : GoodFiles()) {
        for (int trial = 0; trial < 400; ++trial) {
            Bytes file = good;
            for (int hits = 1 + random() % 3; hits > 0; --hits) {
                // About half of the hits go to the first 70 bytes, where the headers are. Spread
                // evenly, they would seldom reach the header of a file such as Core8, with 768
                // bytes of palette.
                const size_t at = random() % 2 ? random() % std::min<size_t>(file.size(), 70) : random() % file.size();
                file[at] = static_cast<uint8_t>(random());
            }
            try {
                const Dib dib = DecodeBmp(file, "damaged.bmp");
                ++read;
                // What a caller may count on for a bitmap that was read: a buffer of exactly the
                // rows' size, a palette no longer than the depth can index (empty above 8 bits),
                // and an area within the limit.
                ASSERT_EQ(dib.pixels.size(), static_cast<size_t>(dib.Stride()) * dib.height);
                ASSERT_LE(dib.palette.size(), dib.bitsPerPixel <= 8 ? size_t{1} << dib.bitsPerPixel : 0);
                ASSERT_LE(static_cast<int64_t>(dib.width) * dib.height, kBmpMaxPixels);
            } catch (const EInvalidGraphic& e) {
                ++refused;
                ASSERT_THAT(e.Message(), HasSubstr("\"damaged.bmp\" is not a valid bitmap: "));
            }
        }
    }
    // Both outcomes must occur: if the damage were always refused, or never, one half of the test
    // would have checked nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// ---------------------------------------------------------------- run-length canvases

// A run-length stream of a given canvas: 8 or 4 bits, every colour in the palette.
Bytes RunLengthFile(int bitsPerPixel, int width, int height, Bytes stream) {
    BmpParts p;
    p.width = width;
    p.height = height;
    p.bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
    p.compression = bitsPerPixel == 8 ? 1 : 2;
    // The palette is full and colorsUsed stays 0, which means the same. The stream therefore
    // starts at 54 + 1024 = 1078 at 8 bits and at 54 + 64 = 118 at 4 bits.
    p.palette = PaletteBytes(DistinctPalette(1 << bitsPerPixel));
    p.bits = std::move(stream);
    return p.Build();
}

Bytes Repeated(Bytes pair, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pair.begin(), pair.end());
    return out;
}

struct HugeCanvas {
    const char* label;
    std::function<Bytes()> bytes;
    // The size the built file must have, palette included; it shows how few bytes stand behind the
    // declared canvas.
    size_t fileSize;
};
// googletest finds this by the argument's type and prints the label for a failing case; otherwise
// it would print the bytes of the structure.
void PrintTo(const HugeCanvas& c, std::ostream* os) { *os << c.label; }

class RunLengthCanvas : public ::testing::TestWithParam<HugeCanvas> {};

// A few bytes of compressed data declaring a canvas of hundreds of megabytes
// are refused before the canvas is allocated.
TEST_P(RunLengthCanvas, TooLargeForItsBytesIsRefusedBeforeItIsAllocated) {
    // Built before the watch starts, so that the file's own buffers are not counted.
    const Bytes file = GetParam().bytes();
    ASSERT_EQ(file.size(), GetParam().fileSize);
    LargestAllocation watch;
    // 16384 × 16384 is exactly the 268435456 pixels the area limit allows, so that limit does not
    // refuse the file; the reason must be that the stream is too short to cover the canvas.
    EXPECT_THAT([&] { DecodeBmp(file, "huge.bmp"); },
                ::testing::ThrowsMessage<EInvalidGraphic>(HasSubstr("cannot cover 16384 × 16384 pixels")));
    // The canvas would take 256 MiB at 8 bits and 128 MiB at 4, so a bound of 1 MiB shows clearly
    // that it was not allocated.
    EXPECT_LT(watch.Bytes(), size_t{1} << 20);
}

// The sizes are the start of the stream plus its length: 1078 + 2 = 1080, 118 + 2 = 120 and 1078 +
// 500 * 2 = 2078. The last stream is 149 pairs and a single byte, 118 + 299 = 417, so it breaks
// off in the middle of a pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunLengthCanvas,
    ::testing::Values(
        HugeCanvas{"rle8_ended_at_once", [] { return RunLengthFile(8, 16384, 16384, {0x00, 0x01}); }, 1080},
        HugeCanvas{"rle4_ended_at_once", [] { return RunLengthFile(4, 16384, 16384, {0x00, 0x01}); }, 120},
        HugeCanvas{"rle8_line_ends_then_truncated",
                   [] { return RunLengthFile(8, 16384, 16384, Repeated({0x00, 0x00}, 500)); }, 2078},
        HugeCanvas{"rle4_runs_then_truncated",
                   [] {
                       Bytes stream = Repeated({0xFF, 0x12}, 149);
                       stream.push_back(0xFF);
                       return RunLengthFile(4, 16384, 16384, stream);
                   },
                   417}),
    [](const auto& info) { return std::string(info.param.label); });

struct CoverCase {
    int width, height;
    Bytes stream;
    bool accepted;
};

// Two bytes cover one row or 255 pixels, whichever is more: canvases at that
// bound are read (the rest left at index 0), one row or pixel more is refused.
TEST(RunLengthCanvas, TwoBytesCoverARowOr255Pixels) {
    // Eight bytes are four pairs, good for 4 rows or 4 * 255 = 1020 pixels. 300 × 4 passes by its
    // rows though it has 1200 pixels, and 10 × 102 by its 1020 pixels though it has far more than
    // 4 rows; 300 × 5 and 10 × 103 pass by neither.
    const Bytes lineEnds = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    const CoverCase cases[] = {
        {300, 4, lineEnds, true},          {300, 5, lineEnds, false},
        {10, 102, lineEnds, true},         {10, 103, lineEnds, false},
        {255, 2, {0x00, 0x00, 0x00, 0x01}, true}, {256, 3, {0x00, 0x00, 0x00, 0x01}, false},
        {1, 255, {0x00, 0x01}, true},      {1, 256, {0x00, 0x01}, false},
    };
    // The bound is the same at both depths, since the count of a run is one byte and reaches 255
    // pixels at 4 bits too.
    for (int depth : {8, 4})
        for (const CoverCase& c : cases) {
            const Bytes file = RunLengthFile(depth, c.width, c.height, c.stream);
            const std::string what = std::to_string(depth) + " bits, " + std::to_string(c.width) + " × " +
                                     std::to_string(c.height);
            if (!c.accepted) {
                EXPECT_THROW(DecodeBmp(file, "bound.bmp"), EInvalidGraphic) << what;
                continue;
            }
            const Dib dib = DecodeBmp(file, "bound.bmp");
            EXPECT_EQ(dib.width, c.width) << what;
            EXPECT_EQ(dib.height, c.height) << what;
            // No stream here paints a pixel, so the whole buffer, row padding included, must be
            // zero.
            EXPECT_EQ(std::count(dib.pixels.begin(), dib.pixels.end(), 0), static_cast<long>(dib.pixels.size())) << what;
        }
}

// ---------------------------------------------------------------- writing refusals and files

struct UnwritableDib {
    const char* label;
    std::function<Dib()> dib;
    const char* reason;
};

class UnwritableBmp : public ::testing::TestWithParam<UnwritableDib> {};

TEST_P(UnwritableBmp, IsRefusedAndLeavesTheFileAsItWas) {
    const UnwritableDib& c = GetParam();
    // The reason is checked on the encoder first, without a file; saving must then give the same
    // reason together with the path.
    EXPECT_THAT([&] { EncodeBmp(c.dib()); }, ::testing::ThrowsMessage<EInvalidGraphic>(HasSubstr(c.reason)));
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "kept.bmp").string();
    // A good file is put at the path beforehand. A save that opened its target before checking the
    // bitmap would empty it, and the comparison at the end would show that.
    SaveBmpFile(RandomDib(8, 3, 3, 10, 5), path);
    const Bytes before = ReadAll(path);
    EXPECT_THAT([&] { SaveBmpFile(c.dib(), path); },
                ::testing::ThrowsMessage<EInvalidGraphic>(
                    ::testing::AllOf(HasSubstr("\"" + path + "\""), HasSubstr(c.reason))));
    EXPECT_EQ(ReadAll(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableBmp,
    ::testing::Values(
        UnwritableDib{"depth_16",
                      [] {
                          Dib d = RandomDib(32, 4, 2, 0, 1);
                          d.bitsPerPixel = 16;
                          // Resized to what 16 bits need, 8 bytes for each of the 2 rows, so that
                          // the buffer fits and the depth is the one fault.
                          d.pixels.resize(d.Stride() * d.height);
                          return d;
                      },
                      "16 bits per pixel"},
        UnwritableDib{"no_palette",
                      [] {
                          Dib d = RandomDib(8, 4, 2, 4, 1);
                          d.palette.clear();
                          return d;
                      },
                      "palette of 0 colours"},
        UnwritableDib{"palette_too_long_for_1_bit",
                      [] {
                          Dib d = RandomDib(1, 4, 2, 2, 1);
                          // The pixels still use indices 0 and 1; the length of the palette alone
                          // has to be refused.
                          d.palette = DistinctPalette(3);
                          return d;
                      },
                      "palette of 3 colours"},
        UnwritableDib{"pixel_buffer_short",
                      [] {
                          Dib d = RandomDib(24, 5, 3, 0, 1);
                          // One byte short of 3 rows of 16 bytes. The byte missing is row padding,
                          // so the check has to count padded rows and not just pixels.
                          d.pixels.pop_back();
                          return d;
                      },
                      "pixel buffer"},
        UnwritableDib{"width_zero",
                      [] {
                          Dib d = RandomDib(24, 5, 3, 0, 1);
                          // The buffer no longer matches the size either, yet the message must
                          // name the width.
                          d.width = 0;
                          return d;
                      },
                      "width of 0 pixels"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BmpFiles, MissingUnreadableAndMalformedFilesNameThePath) {
    TempFolder scratch("bmpcodec");
    const std::string missing = (scratch / "missing.bmp").string();
    EXPECT_THAT([&] { LoadBmpFile(missing); },
                ::testing::ThrowsMessage<EFOpenError>(HasSubstr("Cannot open file \"" + missing + "\"")));
    const std::string folder = (scratch / "folder.bmp").string();
    // On Linux a folder can be opened for reading but not read, so this case reaches a different
    // failure from the missing file, and must give the same type of exception.
    std::filesystem::create_directory(folder);
    EXPECT_THAT([&] { LoadBmpFile(folder); }, ::testing::ThrowsMessage<EFOpenError>(HasSubstr("\"" + folder + "\"")));
    const std::string broken = (scratch / "broken.bmp").string();
    // 60 of the 94 bytes: the headers are whole and the palette is cut, so the file opens and
    // reads well and the fault is in its content. That makes it EInvalidGraphic, not EFOpenError.
    WriteAll(broken, Prefix(Valid8(), 60));
    EXPECT_THAT([&] { LoadBmpFile(broken); },
                ::testing::ThrowsMessage<EInvalidGraphic>(HasSubstr("\"" + broken + "\" is not a valid bitmap: ")));
    const std::string nowhere = (scratch / "no-such-folder/out.bmp").string();
    EXPECT_THAT([&] { SaveBmpFile(RandomDib(4, 3, 3, 16, 2), nowhere); },
                ::testing::ThrowsMessage<EFOpenError>(HasSubstr("Cannot create file \"" + nowhere + "\"")));
}

TEST(BmpFiles, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    TempFolder scratch("bmpcodec");
    const std::string path = (scratch / "kept.bmp").string();
    SaveBmpFile(RandomDib(8, 3, 3, 10, 5), path);
    const Bytes before = ReadAll(path);
    // a file size limit fails the write part-way, as a full disk does
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, since a process without
    // privileges could not raise it again afterwards.
    small.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &small);
    // The picture needs 54 + 600 * 200 = 120,054 bytes, far above the limit of 2000. The check is
    // not a fatal one, so the limit is put back on the next line even when it fails; nothing
    // between the two calls may leave the test, or later tests could not write their files.
    EXPECT_THROW(SaveBmpFile(RandomDib(24, 200, 200, 0, 6), path), EFOpenError);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ReadAll(path), before);
    // The folder must not keep the unfinished copy under this name either.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

}  // namespace
