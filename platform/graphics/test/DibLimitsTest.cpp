// The edges of the Dib: row lengths of the widest pictures, bitmaps resized
// beyond the codec's limits, and palettes longer than a depth can index.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/Rects.h"

namespace {

struct StrideCase {
    int width, bitsPerPixel;
    size_t stride;
};

TEST(DibStride, IsTheRowPaddedToFourBytesForEveryWidth) {
    const StrideCase cases[] = {
        {1, 1, 4},         {32, 1, 4},          {33, 1, 8},         {7, 4, 4},           {9, 4, 8},
        {3, 8, 4},         {5, 8, 8},           {3, 24, 12},        {5, 32, 20},         {0, 8, 0},
        {-5, 8, 0},        {INT_MAX, 32, 8589934588u}, {INT_MAX, 24, 6442450944u}, {INT_MAX, 1, 268435456u},
    };
    for (const StrideCase& c : cases)
        EXPECT_EQ(Dib::StrideFor(c.width, c.bitsPerPixel), c.stride) << c.width << " at " << c.bitsPerPixel;
}

// A size the codec could neither write nor read back is refused, and the
// bitmap keeps its size and pixels.
TEST(BitmapSize, BeyondTheCodecsLimitsIsRefusedAndChangesNothing) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetSize(3, 2);
    static_cast<uint8_t*>(bitmap.ScanLine(1))[2] = 77;
    const Dib before = bitmap.Pixels();
    for (const auto& [width, height] :
         {std::pair{int(kBmpMaxSide) + 1, 1}, std::pair{1, int(kBmpMaxSide) + 1}, std::pair{INT_MAX, INT_MAX},
          std::pair{16385, 16385}}) {
        EXPECT_THAT([&] { bitmap.SetSize(width, height); },
                    ::testing::ThrowsMessage<EInvalidGraphic>(::testing::HasSubstr("exceeds the limit")))
            << width << " × " << height;
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_EQ(bitmap.Pixels().pixels, before.pixels);
    }
}

TEST(BitmapSize, AtTheLimitsAndEmptyIsAccepted) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf1bit);
    for (const auto& [width, height] : {std::pair{int(kBmpMaxSide), 1}, std::pair{1, int(kBmpMaxSide)}, std::pair{0, 0}}) {
        bitmap.SetSize(width, height);
        EXPECT_EQ(bitmap.Width(), width);
        EXPECT_EQ(bitmap.Height(), height);
        EXPECT_EQ(bitmap.Pixels().pixels.size(), bitmap.Pixels().Stride() * size_t(height));
    }
}

// An 8-bit picture whose palette runs past 256 entries, every entry past the
// 256th the key colour and one entry in range an exact match no other has.
Dib LongPalette() {
    Dib dib;
    dib.width = 4;
    dib.height = 1;
    dib.bitsPerPixel = 8;
    for (int i = 0; i < 256; ++i) dib.palette.push_back(TRGBQuad{uint8_t(i), uint8_t(i), 0, 0});
    dib.palette.resize(4096, TRGBQuad{1, 2, 3, 0});
    dib.pixels = {0, 5, 9, 200};
    return dib;
}

TEST(LongPalettes, EntriesNoValueCanNameAreNeverUsed) {
    const Dib source = LongPalette();
    Dib screen;
    screen.width = 4;
    screen.height = 1;
    screen.bitsPerPixel = 32;
    screen.pixels.assign(16, 0xEE);
    pixels::TransparentBlt(screen, 0, 0, source, RGB(3, 2, 1), Rect(0, 0, 4, 1));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels::ToColor(screen, pixels::Get(screen, x, 0)), pixels::ToColor(source, source.pixels[x])) << x;
    // The exact colour sits only beyond the reach of 8 bits: the nearest entry it can name is chosen.
    EXPECT_LT(pixels::FromColor(source, RGB(3, 2, 1)), 256u);
}

}  // namespace
