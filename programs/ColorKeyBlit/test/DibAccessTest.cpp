// Device-independent pixel access: sizes, reading a bitmap into a caller's
// buffer in either row order, and drawing such buffers on a canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DibAccess.h"
#include "platform/graphics/PixelOps.h"

namespace {

// An info block with room for a full colour table.
struct Block {
    // 1064 bytes are the 40-byte header plus 256 colours of 4 bytes, the largest table a block can
    // need here. The bytes start at zero, so header fields the constructor leaves alone, biClrUsed
    // among them, read as 0.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(1064, 0);
    BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
    BITMAPINFOHEADER& header() { return info()->bmiHeader; }
    // The colours follow the header directly, so this offset has to agree with the biSize of 40
    // set in the constructor.
    TRGBQuad* table() { return reinterpret_cast<TRGBQuad*>(bytes.data() + 40); }
    // A negative height describes a top-down picture, a positive one a bottom-up picture. The
    // tests choose the row order through this sign.
    Block(int width, int height, int bits) {
        header().biSize = 40;
        header().biWidth = width;
        header().biHeight = height;
        header().biPlanes = 1;
        header().biBitCount = uint16_t(bits);
        header().biCompression = BI_RGB;
    }
};

// Fills the bitmap with 5x + 3y, cut to the depth by the mask: at 8 bits, pixel (9, 5) holds 45 +
// 15 = 60. Neighbours in a row and in a column get different values, so a shifted column or a
// reversed row order shows up.
std::unique_ptr<TBitmap> IndexedBitmap(int w, int h, int bits) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(bits == 8 ? pf8bit : bits == 4 ? pf4bit : pf1bit);
    bitmap->SetSize(w, h);
    Dib& dib = bitmap->Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels::Set(dib, x, y, uint32_t(x * 5 + y * 3) & pixels::ValueMask(dib));
    return bitmap;
}

TEST(DibSizes, HoldTheColourTableOfTheDepthAndPaddedRows) {
    struct Case {
        TPixelFormat format;
        int width;
        uint32_t info, image;
    };
    // The info size is 40 + 4 · 2^bits up to 8 bits, so 48, 104 and 1064, and 40 alone for the
    // depths without a table. Rows are rounded up to 4 bytes: 9 pixels take 2 bytes at 1 bit,
    // padded to 4, 5 bytes at 4 bits, padded to 8, and 27 bytes at 24 bits, padded to 28. Width 12
    // at 8 bits needs no padding.
    for (const Case& c : {Case{pf1bit, 9, 48, 4 * 3}, Case{pf4bit, 9, 104, 8 * 3}, Case{pf8bit, 9, 1064, 12 * 3},
                          Case{pf8bit, 12, 1064, 12 * 3}, Case{pf24bit, 9, 40, 28 * 3}, Case{pf32bit, 9, 40, 36 * 3}}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(c.format);
        bitmap.SetSize(c.width, 3);
        uint32_t info = 0, image = 0;
        GetDIBSizes(&bitmap, info, image);
        EXPECT_EQ(info, c.info) << BitsPerPixel(c.format) << " bits";
        EXPECT_EQ(image, c.image) << BitsPerPixel(c.format) << " bits, width " << c.width;
    }
}

TEST(GetDIBits, ReadsIndicesInTheBlocksRowOrderWithTheColourTable) {
    const auto bitmap = IndexedBitmap(10, 6, 8);
    const Dib& dib = bitmap->Pixels();
    for (int height : {-6, 6}) {
        Block block(10, height, 8);
        // Ten pixels occupy a 12-byte row. The filler 0xEE (238) is above 60, the highest index in
        // this bitmap, so a pixel left unwritten cannot pass for a read one.
        std::vector<uint8_t> bits(12 * 6, 0xEE);
        ASSERT_EQ(GetDIBits(bitmap.get(), 0, 6, bits.data(), block.info(), DIB_RGB_COLORS), 6);
        for (int row = 0; row < 6; ++row) {
            // In a bottom-up block, buffer row 0 is the picture's last row, y = 5.
            const int y = height < 0 ? row : 5 - row;
            for (int x = 0; x < 10; ++x) ASSERT_EQ(bits[row * 12 + x], pixels::Get(dib, x, y)) << row << "," << x;
        }
        for (int i = 0; i < 256; ++i) ASSERT_EQ(block.table()[i], dib.palette[i]) << i;
    }
}

TEST(GetDIBits, ReadsOnlyTheRowsAskedFor) {
    const auto bitmap = IndexedBitmap(5, 7, 8);
    Block block(5, -7, 8);
    // Room for four rows although three are read first: the fourth keeps its filler and shows that
    // the call stops after the last row asked for.
    std::vector<uint8_t> bits(8 * 4, 0xEE);
    EXPECT_EQ(GetDIBits(bitmap.get(), 2, 3, bits.data(), block.info(), DIB_RGB_COLORS), 3);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(bits[row * 8 + x], pixels::Get(bitmap->Pixels(), x, 2 + row));
    EXPECT_EQ(bits[3 * 8], 0xEE);
    // Nine rows from row 5 would run past the 7-row bitmap. Only rows 5 and 6 exist, and the count
    // is cut to them before the four-row buffer could overflow.
    EXPECT_EQ(GetDIBits(bitmap.get(), 5, 9, bits.data(), block.info(), DIB_RGB_COLORS), 2);
    // Row 7 is one past the last row, so nothing is left to read and the result is 0.
    EXPECT_EQ(GetDIBits(bitmap.get(), 7, 1, bits.data(), block.info(), DIB_RGB_COLORS), 0);
}

TEST(GetDIBits, GivesOtherDepthsAsIndicesOfTheDefaultTable) {
    // The source has 4 bits and the block asks for 8, so the indices have to be translated rather
    // than copied.
    const auto bitmap = IndexedBitmap(6, 2, 4);
    Block block(6, -2, 8);
    std::vector<uint8_t> bits(8 * 2);
    ASSERT_EQ(GetDIBits(bitmap.get(), 0, 2, bits.data(), block.info(), DIB_RGB_COLORS), 2);
    const std::vector<TRGBQuad> table = DefaultColorTable(8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) {
            // An index may differ from the source's own, so each result is looked up in the
            // returned table and compared as a colour.
            const TRGBQuad q = block.table()[bits[y * 8 + x]];
            EXPECT_EQ(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), pixels::ToColor(bitmap->Pixels(), pixels::Get(bitmap->Pixels(), x, y)));
        }
    EXPECT_EQ(std::vector<TRGBQuad>(block.table(), block.table() + 256), table);
}

TEST(GetDIBits, RefusesHeadersItDoesNotServe) {
    const auto bitmap = IndexedBitmap(4, 4, 8);
    std::vector<uint8_t> bits(64, 0xEE);
    // Starts from a top-down 8-bit block that fits the 4 × 4 bitmap and changes one thing, so that
    // change is the reason for the refusal. A result of 0 rows counts as refused.
    auto refused = [&](const std::function<void(BITMAPINFOHEADER&)>& change, unsigned usage = DIB_RGB_COLORS) {
        Block block(4, -4, 8);
        change(block.header());
        return GetDIBits(bitmap.get(), 0, 4, bits.data(), block.info(), usage) == 0;
    };
    EXPECT_TRUE(refused([](BITMAPINFOHEADER& h) { h.biBitCount = 24; }));
    EXPECT_TRUE(refused([](BITMAPINFOHEADER& h) { h.biCompression = 1; }));
    EXPECT_TRUE(refused([](BITMAPINFOHEADER& h) { h.biWidth = 5; }));
    EXPECT_TRUE(refused([](BITMAPINFOHEADER& h) { h.biHeight = 3; }));
    EXPECT_TRUE(refused([](BITMAPINFOHEADER&) {}, 1));
    // The most negative 32-bit number has no positive counterpart, so a height like this must be
    // caught before its sign is dropped.
    EXPECT_TRUE(refused([](BITMAPINFOHEADER& h) { h.biHeight = INT32_MIN; }));
    // The calls above share this buffer, so the untouched filler speaks for all of them.
    EXPECT_EQ(bits[0], 0xEE);
}

// A canvas to draw on: a 32-bit bitmap in one colour.
struct Screen {
    TBitmap bitmap;
    // A picture pixel with blue 7 would have red 248, and the small blocks below do not use this
    // colour either, so a pixel showing it was not drawn on.
    static constexpr TColor ground = RGB(9, 8, 7);
    Screen(int w, int h) {
        bitmap.SetSize(w, h);
        bitmap.Canvas()->Brush->Color = ground;
        bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
    }
    TColor at(int x, int y) const { return pixels::ToColor(bitmap.Pixels(), pixels::Get(bitmap.Pixels(), x, y)); }
};

// A block of 7 × 5 8-bit pixels, pixel (x, y) of the picture (y from the top)
// holding index 10 · y + x, each index its own colour.
struct Picture {
    // Seven one-byte pixels are padded to a row of 8 bytes.
    static constexpr int w = 7, h = 5, stride = 8;
    Block block;
    std::vector<uint8_t> bits = std::vector<uint8_t>(stride * h, 0);
    explicit Picture(bool topDown) : block(w, topDown ? -h : h, 8) {
        // A quad is laid out blue, green, red. Index 23 therefore gets blue 23, green 11 and red
        // 232, which Colour works out again without the table.
        for (int i = 0; i < 256; ++i) block.table()[i] = TRGBQuad{uint8_t(i), uint8_t(i / 2), uint8_t(255 - i), 0};
        // The picture is the same in both orders and only the storage differs: its top row goes to
        // buffer row 0 when top-down and to row 4 when bottom-up.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) bits[(topDown ? y : h - 1 - y) * stride + x] = uint8_t(10 * y + x);
    }
    static TColor Colour(int x, int y) {
        const int i = 10 * y + x;
        return RGB(uint8_t(255 - i), uint8_t(i / 2), uint8_t(i));
    }
};

TEST(SetDIBitsToDevice, DrawsTheWholePictureInEitherRowOrder) {
    for (bool topDown : {true, false}) {
        Picture picture(topDown);
        Screen screen(20, 12);
        // The arguments after the canvas are the target corner, the size, the source corner, the
        // first row handed over and the number of rows. The result is the number of rows taken
        // from the buffer.
        EXPECT_EQ(SetDIBitsToDevice(screen.bitmap.Canvas(), 3, 4, 7, 5, 0, 0, 0, 5, picture.bits.data(),
                                    picture.block.info(), DIB_RGB_COLORS),
                  5);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x) {
                // A 7 × 5 picture at (3, 4) covers x from 3 to 9 and y from 4 to 8. The pixels
                // around it must keep the ground colour.
                const bool inside = x >= 3 && x < 10 && y >= 4 && y < 9;
                ASSERT_EQ(screen.at(x, y), inside ? Picture::Colour(x - 3, y - 4) : Screen::ground)
                    << (topDown ? "top-down " : "bottom-up ") << x << "," << y;
            }
    }
}

TEST(SetDIBitsToDevice, APartOfThePictureCountsItsSourceRowFromThePicturesFirstRow) {
    // (1, 1) of size 3 × 2: from the top in a top-down picture, from the bottom in a bottom-up one
    for (bool topDown : {true, false}) {
        Picture picture(topDown);
        Screen screen(10, 10);
        SetDIBitsToDevice(screen.bitmap.Canvas(), 0, 0, 3, 2, 1, 1, 0, 5, picture.bits.data(), picture.block.info(),
                          DIB_RGB_COLORS);
        // Bottom-up, source row 1 is counted from the lowest row. The two rows drawn are then 2
        // and 3 from the top, and 5 - 1 - 2 = 2 is the upper one.
        const int top = topDown ? 1 : 5 - 1 - 2;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(screen.at(x, y), x < 3 && y < 2 ? Picture::Colour(1 + x, top + y) : Screen::ground)
                    << (topDown ? "top-down " : "bottom-up ") << x << "," << y;
    }
}

TEST(SetDIBitsToDevice, DrawsOnlyTheRowsHandedOverAndClipsAtTheCanvas) {
    Picture picture(true);
    Screen screen(5, 4);
    // rows 1 and 2 of the picture, the buffer starting with row 1
    EXPECT_EQ(SetDIBitsToDevice(screen.bitmap.Canvas(), -1, -1, 7, 5, 0, 0, 1, 2,
                                picture.bits.data() + Picture::stride, picture.block.info(), DIB_RGB_COLORS),
              2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            // With the target at -1, picture row r lands on y = r - 1, so rows 1 and 2 fill y 0
            // and 1. Rows 3 and 4 would fit on the canvas but were not handed over, so the ground
            // stays there. Column 0 falls off the left edge and column 6 off the right.
            const bool handed = y == 0 || y == 1;
            ASSERT_EQ(screen.at(x, y), handed ? Picture::Colour(x + 1, y + 1) : Screen::ground) << x << "," << y;
        }
}

TEST(SetDIBitsToDevice, DrawsSixteenColourAndTrueColourBlocks) {
    Screen screen(4, 2);
    Block sixteen(3, -1, 4);
    // Says that the table holds just three colours instead of the full sixteen.
    sixteen.header().biClrUsed = 3;
    sixteen.table()[0] = {1, 2, 3, 0};
    sixteen.table()[1] = {40, 50, 60, 0};
    sixteen.table()[2] = {200, 100, 0, 0};
    // The high half of a byte is the left pixel: 0x21 gives indices 2 and 1, and the next byte
    // gives 0. Three pixels need 2 bytes, padded to 4.
    const uint8_t nibbles[4] = {0x21, 0x00, 0, 0};
    SetDIBitsToDevice(screen.bitmap.Canvas(), 0, 0, 3, 1, 0, 0, 0, 1, nibbles, sixteen.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.at(0, 0), RGB(0, 100, 200));
    EXPECT_EQ(screen.at(1, 0), RGB(60, 50, 40));
    EXPECT_EQ(screen.at(2, 0), RGB(3, 2, 1));
    EXPECT_EQ(screen.at(3, 0), Screen::ground);

    Block trueColour(2, 1, 24);
    // True-colour pixels are stored blue, green, red without a table. Two of them take 6 bytes,
    // and two more pad the row to 8.
    const uint8_t bgr[8] = {10, 20, 30, 40, 50, 60, 0, 0};
    SetDIBitsToDevice(screen.bitmap.Canvas(), 2, 1, 2, 1, 0, 0, 0, 1, bgr, trueColour.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.at(2, 1), RGB(30, 20, 10));
    EXPECT_EQ(screen.at(3, 1), RGB(60, 50, 40));
}

// A header whose height is the most negative number, or whose picture is beyond
// the limits of every bitmap, is not drawn and asks for no memory of that size.
TEST(SetDIBitsToDevice, RefusesPicturesBeyondTheLimits) {
    const uint8_t bits[16] = {};
    // The last pair has 400 million pixels although neither side reaches the 40000 of the cases
    // before it, so the area counts as well as the sides.
    for (const auto& [width, height] : {std::pair{4, INT32_MIN}, std::pair{40000, 1}, std::pair{1, -40000},
                                        std::pair{20000, 20000}}) {
        Block block(width, height, 8);
        Screen screen(5, 5);
        EXPECT_EQ(SetDIBitsToDevice(screen.bitmap.Canvas(), 0, 0, 4, 1, 0, 0, 0, 1, bits, block.info(), DIB_RGB_COLORS),
                  0)
            << width << " × " << height;
        EXPECT_EQ(screen.at(0, 0), Screen::ground);
    }
}

}  // namespace
