// The edges of the Dib: row lengths of the widest pictures, and bitmaps
// resized beyond the codec's limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"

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

}  // namespace
