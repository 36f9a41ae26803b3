// Our icon reader against icon files written by ImageMagick (1, 4, 8 and
// 32 bits, PNG), by our generator (4 and 8 bits with masks), files laid out
// here (24 bits, 1 bit with its mask, 32 bits whose mask stands for its
// alpha), and malformed files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "picgen/IconFile.h"
#include "platform/graphics/IcoCodec.h"
#include "platform/graphics/Icon.h"
#include "testing/WorkFolder.h"

namespace {
using ::testing::HasSubstr;

// Runs ImageMagick's convert; the arguments are shell words.
bool Convert(const std::string& arguments) { return std::system(("convert " + arguments).c_str()) == 0; }

// A file that does not open gives an empty vector rather than an error, so the tests assert that
// the writing of the file succeeded before they index into these bytes.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before the next line reads it.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A picture of `colours` distinct opaque colours in stripes. ImageMagick
// keeps no transparency in the images it writes with a palette, so these
// have none; the masks of indexed images are read in PicgenIcon below.
QImage Stripes(int side, int colours) {
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The sum x + y runs from 0 to 2 · side - 2, so c stays below `colours`. With side 32
            // and 12 colours the last stripe is 62 · 12 / 64 = 11. With 100 colours the 63
            // different sums each get a value of their own, still more than the 16 colours a 4-bit
            // image can hold.
            const int c = (x + y) * colours / (2 * side);
            // Red falls and blue rises with c, so two stripes do not share a colour and a wrong
            // palette index shows as a wrong pixel.
            image.setPixel(x, y, qRgba(255 - c * 255 / colours, (c * 97) % 256, c * 255 / colours, 255));
        }
    return image;
}

// A soft disc: partly transparent rim, as only 32-bit and PNG images keep.
QImage Disc(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Without this fill the corners that the disc does not
    // cover would differ from run to run.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 120, 220));
    painter.setPen(Qt::NoPen);
    // The disc stays one pixel inside the image, so its antialiased rim is not cut off by the
    // edge.
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    return image;
}

// Compares straight ARGB: the colour counts only where the pixel shows.
void ExpectSamePixels(const Dib& decoded, const QImage& source) {
    // A failed ASSERT returns from this helper and not from the test that called it. The size and
    // depth come first because the loop below reads four bytes for each pixel of the source's
    // width and height.
    ASSERT_EQ(decoded.width, source.width());
    ASSERT_EQ(decoded.height, source.height());
    ASSERT_EQ(decoded.bitsPerPixel, 32);
    int differing = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // The decoded rows are read from the top down, with the bytes of a pixel in the order
            // blue, green, red, alpha. The indices 2, 1, 0, 3 put them in qRgba's order.
            const uint8_t* p = decoded.Row(y) + 4 * x;
            const QRgb want = source.pixel(x, y);
            const QRgb got = qRgba(p[2], p[1], p[0], p[3]);
            // A decoder may leave any colour under a fully transparent pixel, so there just the
            // alpha is compared.
            const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
            // The counter goes up for every differing pixel, but the first three alone are
            // printed, so that a wholly wrong image does not flood the log.
            if (!same && ++differing <= 3) ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " is " << got << " not " << want;
        }
    EXPECT_EQ(differing, 0);
}

// One depth that ImageMagick is to write. A bitCount of 0 stands for an image stored as PNG, which
// has no bitmap header to read a depth from.
struct WrittenCase {
    const char* name;
    std::function<QImage()> source;
    const char* options;  // convert's options for the depth
    int bitCount;         // of the image in the file
};

class WrittenByImageMagick : public testing::TestWithParam<WrittenCase> {};

// The source picture goes through a PNG file and ImageMagick into an icon, and the decoded icon is
// compared with the picture still in memory.
TEST_P(WrittenByImageMagick, ReadsEveryPixelAndItsTransparency) {
    WorkFolder folder;
    const WrittenCase& c = GetParam();
    const QImage source = c.source();
    ASSERT_TRUE(source.save("source.png"));
    ASSERT_TRUE(Convert(std::string("source.png ") + c.options + " made.ico"));
    const std::vector<uint8_t> bytes = Bytes("made.ico");
    // The file header takes 6 bytes and the offset lies 12 bytes into the first directory entry,
    // hence byte 18, lowest byte first. The highest byte is made unsigned before the shift,
    // because an int shifted by 24 would run into its sign bit.
    const uint32_t offset = bytes[18] | bytes[19] << 8 | bytes[20] << 16 | uint32_t(bytes[21]) << 24;
    // Without this check a case could pass on a depth it was not meant for, since ImageMagick
    // picks the depth itself. The second byte of a PNG signature is 'P', and a bitmap header holds
    // its bit count at byte 14.
    if (c.bitCount == 0) EXPECT_EQ(bytes[offset + 1], 'P') << "a PNG image";
    else EXPECT_EQ(bytes[offset + 14], c.bitCount) << "the depth the case is about";
    ExpectSamePixels(DecodeIco(bytes, "made.ico"), source);
}

// The number of colours drives the palette depth: 2 fit in 1 bit, 12 in 4 bits, and more than 16
// need 8. The disc of 256 pixels is the size that is stored as PNG. The last lambda makes the
// case's name part of the test's name, so a name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Depths, WrittenByImageMagick,
    testing::Values(WrittenCase{"1bit", [] { return Stripes(32, 2); }, "-colors 2 -type Palette", 1},
                    WrittenCase{"4bit", [] { return Stripes(32, 12); }, "-type Palette", 4},
                    WrittenCase{"8bit", [] { return Stripes(32, 100); }, "-type Palette", 8},
                    WrittenCase{"32bit", [] { return Disc(32); }, "", 32},
                    WrittenCase{"png", [] { return Disc(256); }, "", 0}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.name); });

// Our own generator's icons: 4 and 8 bits with an AND mask.
TEST(IcoReader, ReadsTheMaskOfIndexedImages) {
    for (const int colours : {16, 200}) {
        std::vector<TRGBQuad> palette;
        // The first byte of each entry is its own number, so no two entries are equal and a
        // neighbouring index gives another colour.
        for (int i = 0; i < colours; ++i) palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0});
        Raster picture(24, 20, palette);
        Raster transparent(24, 20, {{0, 0, 0, 0}, {255, 255, 255, 0}});
        QImage expected(24, 20, QImage::Format_ARGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x) {
                const int index = (x * 3 + y) % colours;
                // One pixel in five is transparent along each row. Such a pixel still gets its
                // ordinary palette index in the picture, so the mask alone can tell the reader
                // that it does not show.
                const bool through = (x + 2 * y) % 5 == 0;
                picture.Set(x, y, uint8_t(index));
                transparent.Set(x, y, through);
                const TRGBQuad& c = palette[size_t(index)];
                expected.setPixel(x, y, through ? 0 : qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, 255));
            }
        const std::vector<uint8_t> file = EncodeIcon(picture, transparent);
        // The single image begins at byte 22, after 6 bytes of header and 16 of directory entry.
        // The generator is expected to use 4 bits up to 16 colours and 8 bits above.
        EXPECT_EQ(file[22 + 14], colours <= 16 ? 4 : 8);
        ExpectSamePixels(DecodeIco(file, "generated.ico"), expected);
    }
}

TEST(IcoReader, ChoosesTheImageNearest32By32) {
    WorkFolder folder;
    ASSERT_TRUE(Disc(64).save("source.png"));
    ASSERT_TRUE(Convert("source.png -define icon:auto-resize=16,48,32,24 made.ico"));
    // The file also holds a smaller and two larger or in-between sizes, so taking the first, the
    // last or the largest image by habit would be noticed.
    EXPECT_EQ(DecodeIco(Bytes("made.ico"), "made.ico").width, 32);
    // 16 and 48 are both 16 away from 32. The tie goes to the larger image.
    ASSERT_TRUE(Convert("source.png -define icon:auto-resize=16,48 larger.ico"));
    EXPECT_EQ(DecodeIco(Bytes("larger.ico"), "larger.ico").width, 48);
}

// One 24-bit image of w × h with its mask, laid out by hand.
std::vector<uint8_t> Icon24(int w, int h, const std::function<QRgb(int, int)>& pixel) {
    // Both helpers write the lowest byte first, as the icon format wants it: put16 of 0x0118
    // appends 0x18, 0x01. put32 relies on the comma operator running its left side first.
    auto put16 = [](std::vector<uint8_t>& b, unsigned v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto put32 = [&](std::vector<uint8_t>& b, unsigned v) { put16(b, v & 0xFFFF), put16(b, v >> 16); };
    // Rows are padded to a multiple of 4 bytes. A width of 10 needs 30 colour bytes and takes 32,
    // and its mask needs 2 bytes and takes 4.
    const int colourStride = (w * 3 + 3) / 4 * 4, maskStride = (w + 31) / 32 * 4;
    std::vector<uint8_t> image;
    // The height in the header counts the colour rows and the mask rows together, so it is twice
    // the picture's height.
    put32(image, 40), put32(image, unsigned(w)), put32(image, unsigned(2 * h)), put16(image, 1), put16(image, 24);
    // These six zero fields bring the header from 16 bytes to the 40 it announces. The first of
    // them says that the image is not compressed.
    for (int i = 0; i < 6; ++i) put32(image, 0);
    // Bitmap rows are stored from the bottom up, in the colours and in the mask alike.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = pixel(x, y);
            image.insert(image.end(), {uint8_t(qBlue(p)), uint8_t(qGreen(p)), uint8_t(qRed(p))});
        }
        image.resize(image.size() + size_t(colourStride - 3 * w));
    }
    for (int y = h - 1; y >= 0; --y) {
        // The row starts as zeros, which means that its pixels show. A set bit hides a pixel, and
        // the highest bit of a byte is the leftmost pixel: x = 10 sets 0x20 in byte 1.
        std::vector<uint8_t> row(static_cast<size_t>(maskStride));
        for (int x = 0; x < w; ++x)
            if (qAlpha(pixel(x, y)) == 0) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> file;
    put16(file, 0), put16(file, 1), put16(file, 1);
    // The directory has one byte for each side, so this layout suits sides up to 255.
    file.insert(file.end(), {uint8_t(w), uint8_t(h), 0, 0});
    // The size covers header, colours and mask together, and 22 is where the image starts, right
    // behind the one directory entry.
    put16(file, 1), put16(file, 24), put32(file, unsigned(image.size())), put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Icon24 calls this twice for a pixel, once for the colour and once for the mask, so it must give
// the same answer both times. One pixel in three is transparent.
QRgb Checker(int x, int y) { return (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgba(x * 8, y * 8, 255 - x * 4, 255); }

TEST(IcoReader, ReadsA24BitImageWithItsMask) {
    QImage expected(20, 12, QImage::Format_ARGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) expected.setPixel(x, y, Checker(x, y));
    ExpectSamePixels(DecodeIco(Icon24(20, 12, Checker), "hand.ico"), expected);
}

// One image of any depth with its mask, laid out by hand: value gives a
// pixel's palette index (1 to 8 bits) or its 0xAARRGGBB (32 bits).
std::vector<uint8_t> MaskedIcon(int bits, int w, int h, const std::vector<TRGBQuad>& palette,
                                const std::function<uint32_t(int, int)>& value,
                                const std::function<bool(int, int)>& through) {
    auto put16 = [](std::vector<uint8_t>& b, unsigned v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto put32 = [&](std::vector<uint8_t>& b, unsigned v) { put16(b, v & 0xFFFF), put16(b, v >> 16); };
    std::vector<uint8_t> image;
    put32(image, 40), put32(image, unsigned(w)), put32(image, unsigned(2 * h)), put16(image, 1), put16(image, unsigned(bits));
    for (int i = 0; i < 6; ++i) put32(image, 0);
    // The header leaves its count of colours at 0, which stands for the full palette of the depth,
    // so a 1-bit image has to bring two entries here. For 32 bits the palette is empty and nothing
    // is written.
    for (const TRGBQuad& c : palette) image.insert(image.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
    const size_t colourStride = Dib::StrideFor(w, bits), maskStride = Dib::StrideFor(w, 1);
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourStride);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = value(x, y);
            // The four bytes are copied as they lie in memory, which on a little-endian machine is
            // blue, green, red, alpha. In a 1-bit row the leftmost pixel is the highest bit, so x
            // = 10 with index 1 sets bit 5 of byte 1.
            if (bits == 32) std::copy_n(reinterpret_cast<const uint8_t*>(&v), 4, row.begin() + 4 * x);
            else if (bits == 1) row[size_t(x / 8)] |= uint8_t(v << (7 - x % 8));
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride);
        for (int x = 0; x < w; ++x)
            if (through(x, y)) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> file;
    put16(file, 0), put16(file, 1), put16(file, 1);
    file.insert(file.end(), {uint8_t(w), uint8_t(h), 0, 0});
    put16(file, 1), put16(file, unsigned(bits)), put32(file, unsigned(image.size())), put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// The pattern moves by two pixels from row to row, so a mask read upside down or one row off does
// not match.
bool Diagonals(int x, int y) { return (x + 2 * y) % 5 == 0; }

TEST(IcoReader, ReadsTheMaskOfABilevelImage) {
    const std::vector<TRGBQuad> palette = {{200, 20, 10, 0}, {0, 240, 250, 0}};
    // Blocks of three pixels do not line up with bytes, and a row of 21 pixels fills 3 of the 4
    // bytes of its stride, so both bit order and padding are put to the test.
    const auto index = [](int x, int y) { return uint32_t((x / 3 + y) % 2); };
    QImage expected(21, 13, QImage::Format_ARGB32);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x) {
            const TRGBQuad& c = palette[index(x, y)];
            expected.setPixel(x, y, Diagonals(x, y) ? 0 : qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, 255));
        }
    ExpectSamePixels(DecodeIco(MaskedIcon(1, 21, 13, palette, index, Diagonals), "bilevel.ico"), expected);
}

// Older writers leave a 32-bit image's alpha at 0 and say what shows in its mask.
TEST(IcoReader, A32BitImageWithoutAlphaTakesItsMask) {
    // The top byte, the alpha, stays 0 for every pixel. The largest values, 15 · 12 and 9 · 20,
    // are both 180, so neither colour spills into its neighbour.
    const auto colour = [](int x, int y) { return uint32_t(x * 12 << 16 | y * 20 << 8 | 0x40); };
    QImage expected(16, 10, QImage::Format_ARGB32);
    // Where the mask lets a pixel show, it is expected fully opaque although the file gives its
    // alpha as 0.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) expected.setPixel(x, y, Diagonals(x, y) ? 0 : (colour(x, y) | 0xFF000000u));
    ExpectSamePixels(DecodeIco(MaskedIcon(32, 16, 10, {}, colour, Diagonals), "noalpha.ico"), expected);
}

// One way to spoil a good icon: `apply` changes its bytes in place, and `says` is the part of the
// message that must follow the file's name.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* says;
};

void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

class MalformedIcon : public testing::TestWithParam<Damage> {};

TEST_P(MalformedIcon, IsRefusedNamingTheFileAndTheIconStaysAsItWas) {
    WorkFolder folder;
    // The file is 894 bytes long: 22 before the image, a header of 40, 16 rows of 48 colour bytes
    // and 16 mask rows of 4. The cases below count their offsets in it.
    std::vector<uint8_t> bytes = Icon24(16, 16, Checker);
    GetParam().apply(bytes);
    Write("bad.ico", bytes);
    // The good icon is 8 pixels wide and the spoiled one 16, so the width at the end tells which
    // of the two the object holds.
    Write("good.ico", Icon24(8, 8, Checker));
    TIcon icon;
    icon.LoadFromFile("good.ico");
    EXPECT_THAT([&] { icon.LoadFromFile("bad.ico"); },
                ::testing::ThrowsMessage<EInvalidGraphic>(
                    HasSubstr(String("\"bad.ico\" is not a valid icon: ") + GetParam().says)));
    EXPECT_EQ(icon.Width(), 8);
}

constexpr size_t kImage = 22;  // where the one image of Icon24 begins

// Each case must get past the earlier checks to reach its own. 200 entries would need 3206 bytes
// of a file of 894. The size 0xFFFFFFF0 plus the offset 22 wraps to 6 in 32 bits, so a bounds
// check by a plain 32-bit sum would let it through. MaskCutShort corrects the size in the
// directory after cutting, so that the image itself is found short and not the directory.
INSTANTIATE_TEST_SUITE_P(
    Damages, MalformedIcon,
    testing::Values(
        Damage{"Empty", [](auto& b) { b.clear(); }, "the file is too short"},
        Damage{"Cursor", [](auto& b) { b[2] = 2; }, "it is not an icon file"},
        Damage{"NoImages", [](auto& b) { b[4] = 0; }, "the icon file holds no image"},
        Damage{"MoreEntriesThanTheFileHolds", [](auto& b) { b[4] = 200; }, "the icon directory runs past"},
        Damage{"ImageBeyondTheEnd", [](auto& b) { Set32(b, 18, 1u << 30); }, "image 1 lies beyond the end"},
        Damage{"ImageSizeBeyondTheEnd", [](auto& b) { Set32(b, 14, 0xFFFFFFF0u); }, "image 1 lies beyond the end"},
        Damage{"SevenBits", [](auto& b) { b[kImage + 14] = 7; }, "an image has 7 bits per pixel"},
        Damage{"Compressed", [](auto& b) { b[kImage + 16] = 1; }, "an image is compressed"},
        Damage{"HugeWidth", [](auto& b) { Set32(b, kImage + 4, 1u << 30); }, "an image has the impossible size"},
        Damage{"OddHeight", [](auto& b) { Set32(b, kImage + 8, 31); }, "an image has the impossible size"},
        Damage{"HeaderTooLong", [](auto& b) { Set32(b, kImage, 1u << 20); }, "an image has a bitmap header of a wrong size"},
        Damage{"MaskCutShort", [](auto& b) { b.resize(b.size() - 10); Set32(b, 14, uint32_t(b.size() - kImage)); },
               "an image is cut short"},
        Damage{"BrokenPng", [](auto& b) {
                   // Forty bytes of image remain and the directory is told so, which keeps the
                   // bounds check content. The signature then marks the image as PNG, while the
                   // bytes after it are the rest of the old bitmap header.
                   b.resize(kImage + 40);
                   const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
                   std::copy(png, png + 8, b.begin() + kImage);
                   Set32(b, 14, 40);
               },
               "its PNG image cannot be read"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(IcoReader, EveryCutOfAGoodFileIsRefusedWithoutACrash) {
    WorkFolder folder;
    ASSERT_TRUE(Stripes(32, 12).save("source.png"));
    ASSERT_TRUE(Convert("source.png -type Palette made.ico"));
    const std::vector<uint8_t> whole = Bytes("made.ico");
    // The length starts at 0 and stops one byte before the whole file, so cuts inside the header,
    // the directory, the palette, the colours and the mask all occur.
    for (size_t length = 0; length < whole.size(); ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(length));
        // the directory still claims the whole image: every cut falls short of it
        EXPECT_THROW(DecodeIco(cut, "cut.ico"), EInvalidGraphic) << "cut at " << length;
    }
}
}  // namespace
