// Block transfers and pen mixes against the bitwise formulas, pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/Rects.h"

namespace {

// A 32-bit bitmap of deterministic noise.
std::unique_ptr<TBitmap> Noise(int w, int h, unsigned seed) {
    // The format is set before the size, and the rows are written as 32-bit words, so both calls
    // must come before the loop.
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(pf32bit);
    b->SetSize(w, h);
    // The generator is seeded by the caller, so two calls with the same size and seed give
    // identical bitmaps. The tests use this to keep an untouched "before" picture.
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint32_t*>(b->ScanLine(y));
        // The top byte stays zero because the comparisons look at whole 32-bit words, and the
        // expected values have a clear top byte too.
        for (int x = 0; x < w; ++x) row[x] = gen() & 0x00FFFFFF;
    }
    return b;
}

// Works only on 32-bit bitmaps and does no bounds check. A 24-bit or indexed row would be read at
// the wrong offsets.
uint32_t At(const TBitmap& b, int x, int y) { return static_cast<const uint32_t*>(b.ScanLine(y))[x]; }

struct RopCase {
    const char* name;
    TCopyMode mode;
    // The destination value comes first and the source second. The result must have a clear top
    // byte.
    std::function<uint32_t(uint32_t d, uint32_t s)> formula;
};

class BlockTransfer : public testing::TestWithParam<RopCase> {};

// Copies s of src onto d of a noise surface in the case's mode: every pixel d
// covers follows the formula over the surface and `values` (the source's
// values in 32 bits), and nothing else changes.
void ExpectTransfer(const RopCase& c, TBitmap& src, const TBitmap& values, const TRect& d, const TRect& s) {
    auto dest = Noise(50, 40, 1);
    const auto before = Noise(50, 40, 1);
    dest->Canvas()->CopyMode = c.mode;
    dest->Canvas()->CopyRect(d, src.Canvas(), s);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            // Right and Bottom are exclusive, so a rectangle from 7 to 37 covers columns 7 to 36.
            const bool covered = x >= d.Left && x < d.Right && y >= d.Top && y < d.Bottom;
            // The mapping shifts without scaling, so d and s must be the same size. With d at (7,
            // 5) and s at (0, 7), pixel (36, 27) reads source pixel (29, 29).
            const uint32_t expected =
                covered ? c.formula(At(*before, x, y), At(values, x - d.Left + s.Left, y - d.Top + s.Top))
                        : At(*before, x, y);
            ASSERT_EQ(At(*dest, x, y), expected) << c.name << " at " << x << "," << y;
        }
}

TEST_P(BlockTransfer, EveryCoveredPixelFollowsTheFormulaAndNothingElseChanges) {
    const auto src = Noise(30, 30, 2);
    // Both rectangles are 30 by 23. The source starts at row 7, so a transfer that ignored the
    // source origin would fail.
    ExpectTransfer(GetParam(), *src, *src, Rect(7, 5, 37, 28), Rect(0, 7, 30, 30));
}

// A 24-bit picture onto a 32-bit surface, as a loaded photograph goes onto a
// window: its colours are the values the formulas combine.
TEST_P(BlockTransfer, TwentyFourBitSourcesFollowTheFormulaToo) {
    // Equal seeds make two equal pictures. One is converted to 24 bits, while the other stays at
    // 32 bits so that At can read the expected values.
    const auto colours = Noise(30, 30, 2), src = Noise(30, 30, 2);
    src->SetPixelFormat(pf24bit);
    ExpectTransfer(GetParam(), *src, *colours, Rect(3, 9, 33, 32), Rect(0, 7, 30, 30));
}

// The formula for NOTSRCCOPY needs its mask because ~s sets the top byte. The last argument turns
// each name into part of the test name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlockTransfer,
    testing::Values(RopCase{"SRCCOPY", cmSrcCopy, [](uint32_t, uint32_t s) { return s; }},
                    RopCase{"SRCAND", cmSrcAnd, [](uint32_t d, uint32_t s) { return d & s; }},
                    RopCase{"SRCPAINT", cmSrcPaint, [](uint32_t d, uint32_t s) { return d | s; }},
                    RopCase{"SRCINVERT", cmSrcInvert, [](uint32_t d, uint32_t s) { return d ^ s; }},
                    RopCase{"NOTSRCCOPY", cmNotSrcCopy, [](uint32_t, uint32_t s) { return ~s & 0xFFFFFF; }},
                    RopCase{"SRCERASE", cmSrcErase, [](uint32_t d, uint32_t s) { return s & ~d & 0xFFFFFF; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockTransfer, ClipsToTheDestinationAndSkipsEmptyRectangles) {
    auto dest = Noise(20, 10, 3), src = Noise(20, 10, 4), before = Noise(20, 10, 3);
    // Only columns 15 to 19 and rows 5 to 9 exist on the surface, so just the top left 5 by 5
    // pixels of the source arrive.
    dest->Canvas()->CopyRect(Rect(15, 5, 35, 15), src->Canvas(), Rect(0, 0, 20, 10));
    dest->Canvas()->CopyRect(Rect(0, 0, -1, 10), src->Canvas(), Rect(1, 0, 0, 10));  // negative width
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool covered = x >= 15 && y >= 5;
            EXPECT_EQ(At(*dest, x, y), covered ? At(*src, x - 15, y - 5) : At(*before, x, y));
        }
}

TEST(BlockTransfer, IndexedSourcesArriveAsTheirColours) {
    TBitmap sheet;
    sheet.SetPixelFormat(pf4bit);
    sheet.SetSize(3, 1);
    // entries 0 (black), 15 (white), 9 (red)
    auto* row = static_cast<uint8_t*>(sheet.ScanLine(0));
    // Each byte holds two pixels, the high four bits first: 0x0F is indices 0 and 15, and 0x90
    // starts with 9.
    row[0] = 0x0F;
    row[1] = 0x90;
    auto dest = Noise(3, 1, 5), before = Noise(3, 1, 5);
    dest->Canvas()->CopyMode = cmSrcAnd;
    dest->Canvas()->CopyRect(Rect(0, 0, 3, 1), sheet.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(At(*dest, 0, 0), 0u);
    EXPECT_EQ(At(*dest, 1, 0), At(*before, 1, 0));
    // ANDing with red keeps only bits 16 to 23 of the old pixel, where this layout stores red.
    EXPECT_EQ(At(*dest, 2, 0), At(*before, 2, 0) & 0xFF0000);
}

TEST(BlockTransfer, IndexedDestinationsCombineIndices) {
    // A white (index 15) mask pixel keeps a 4-bit index, black clears it.
    TBitmap back, mask;
    back.SetPixelFormat(pf4bit);
    back.SetSize(2, 1);
    static_cast<uint8_t*>(back.ScanLine(0))[0] = 0x6A;
    mask.SetPixelFormat(pf1bit);
    mask.SetSize(2, 1);
    static_cast<uint8_t*>(mask.ScanLine(0))[0] = 0x80;  // white, black
    back.Canvas()->CopyMode = cmSrcAnd;
    back.Canvas()->CopyRect(Rect(0, 0, 2, 1), mask.Canvas(), Rect(0, 0, 2, 1));
    // The first pixel is 6 & 15 = 6 and the second is 10 & 0 = 0. Using the mask's raw bit 1
    // instead of index 15 would give 6 & 1 = 0.
    EXPECT_EQ(static_cast<uint8_t*>(back.ScanLine(0))[0], 0x60);
}

// Mixing twice with the same colour cancels out: 0x123456 under pen 0xFF0000 becomes 0x12CBA9, and
// the second pass turns that back into 0x123456.
TEST(PenMix, NotXorFiguresDrawnTwiceRestoreEveryPixel) {
    auto canvasBitmap = Noise(60, 40, 6), before = Noise(60, 40, 6);
    TCanvas* c = canvasBitmap->Canvas();
    auto draw = [&] {
        c->Pen->Color = clRed;
        c->Pen->Mode = pmNotXor;
        c->Brush->Color = clYellow;
        c->Rectangle(5, 0, 45, 30);
        c->MoveTo(5, 30);
        c->LineTo(50, 39);
        c->MoveTo(45, 30);
        c->LineTo(59, 39);
    };
    draw();
    // Without this check, a canvas that drew nothing would pass the final comparison.
    EXPECT_NE(canvasBitmap->Pixels().pixels, before->Pixels().pixels);
    draw();
    EXPECT_EQ(canvasBitmap->Pixels().pixels, before->Pixels().pixels);
}

TEST(PenMix, NotXorRectangleFollowsTheFormula) {
    auto b = Noise(12, 9, 7), before = Noise(12, 9, 7);
    TCanvas* c = b->Canvas();
    c->Pen->Color = clRed;
    c->Pen->Mode = pmNotXor;
    c->Brush->Color = clYellow;
    c->Rectangle(2, 1, 10, 8);
    const uint32_t pen = 0xFF0000, brush = 0xFFFF00;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 1 && y < 8;
            // The box is exclusive at right and bottom, so the one-pixel outline lies on columns 2
            // and 9 and rows 1 and 7. Outline pixels mix with the pen alone, not with the brush as
            // well.
            const bool border = inside && (x == 2 || x == 9 || y == 1 || y == 7);
            const uint32_t old = At(*before, x, y);
            const uint32_t expected = !inside ? old : ~((border ? pen : brush) ^ old) & 0xFFFFFF;
            ASSERT_EQ(At(*b, x, y), expected) << x << "," << y;
        }
}

TEST(PenMix, LinesStopBeforeTheirEndPoint) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(5, 1);
    b.Canvas()->Pen->Color = clWhite;
    b.Canvas()->MoveTo(0, 0);
    b.Canvas()->LineTo(4, 0);
    EXPECT_EQ(At(b, 3, 0), 0xFFFFFFu);
    // The zero here also relies on a newly sized bitmap starting out black.
    EXPECT_EQ(At(b, 4, 0), 0u);
    // The pen still moves to the unpainted end point, so a following LineTo starts there and a
    // joint is painted once.
    EXPECT_EQ(b.Canvas()->PenPos, Point(4, 0));
}

TEST(Rectangles, UnionIgnoresEmptyAndIntersectionEmptiesToZero) {
    TRect r;
    // If the empty rectangle counted, its corner at the origin would stretch the result to (0, 0,
    // 3, 4).
    EXPECT_TRUE(UnionRect(r, Rect(0, 0, 0, 0), Rect(1, 2, 3, 4)));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_TRUE(UnionRect(r, Rect(-5, 0, 5, 5), Rect(1, 2, 30, 40)));
    EXPECT_EQ(r, Rect(-5, 0, 30, 40));
    // The two share only the edge x = 10, which is exclusive for the first. r still holds the
    // previous union, so the next check shows that it is cleared.
    EXPECT_FALSE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));
    EXPECT_EQ(r, TRect{});
    EXPECT_TRUE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(9, 9, 20, 20)));
    EXPECT_EQ(r, Rect(9, 9, 10, 10));
}

TEST(EightBitCanvas, FillsAndEllipsesLandOnPaletteIndices) {
    TBitmap b;
    b.SetPixelFormat(pf8bit);
    b.SetSize(20, 20);
    b.Canvas()->Brush->Color = clBlack;
    b.Canvas()->FillRect(Rect(0, 0, 20, 20));
    b.Canvas()->Brush->Color = clWhite;
    b.Canvas()->Ellipse(5, 5, 15, 15);
    const Dib& d = b.Pixels();
    // Looking up both colours through the bitmap avoids fixing palette positions in the test.
    const uint32_t black = pixels::FromColor(d, clBlack), white = pixels::FromColor(d, clWhite);
    EXPECT_EQ(pixels::Get(d, 0, 0), black);
    EXPECT_EQ(pixels::Get(d, 10, 10), white);   // the inside is the brush
    EXPECT_EQ(pixels::Get(d, 5, 10), black);    // the outline is the default pen
    EXPECT_EQ(pixels::Get(d, 15, 10), black);   // right of the box: untouched
}

}  // namespace
