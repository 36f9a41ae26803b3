// Metafiles played onto pixels, against the same figures drawn directly on a
// canvas, and malformed metafiles, each refused naming the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <functional>

#include "picgen/PictureSet.h"
#include "picgen/WmfWriter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/internal/PreviewPage.h"
#include "platform/graphics/WmfCodec.h"
#include "platform/graphics/WmfRecords.h"
#include "testing/WorkFolder.h"

namespace {

using ::testing::HasSubstr;

constexpr int kWidth = 120, kHeight = 90;
// The figures compared below do not ask for this grey, so a pixel that still has it was most
// likely not touched. ExpectSamePixels uses it to tell whether something was drawn.
constexpr TColor kGround = RGB(90, 100, 110);

// The temporary stream closes at the end of the statement, so the file can be loaded straight
// afterwards.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The canvas keeps kGround as its brush colour afterwards, so a test that fills a figure has to
// set its own brush first.
std::unique_ptr<TBitmap> Ground(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush->Color = kGround;
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

// The bytes go through a file and LoadFromFile, the way a user's metafile comes in. A file that is
// refused throws out of this helper into the test.
TMetafile Read(const std::vector<uint8_t>& bytes) {
    WorkFolder folder;
    Write("made.wmf", bytes);
    TMetafile metafile;
    metafile.LoadFromFile("made.wmf");
    return metafile;
}

// Compares the two bitmaps pixel by pixel and also demands that the directly drawn one is not
// blank. Otherwise a case in which neither side draws would pass.
void ExpectSamePixels(const TBitmap& played, const TBitmap& drawn) {
    ASSERT_EQ(played.Width(), drawn.Width());
    ASSERT_EQ(played.Height(), drawn.Height());
    int differing = 0, changed = 0;
    // The ground colour is converted once into the bitmap's own pixel value, so that it can be
    // compared with what Get returns.
    const uint32_t ground = pixels::FromColor(drawn.Pixels(), kGround);
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            const uint32_t want = pixels::Get(drawn.Pixels(), x, y), got = pixels::Get(played.Pixels(), x, y);
            // Counted on the directly drawn side, which does not depend on the metafile code under
            // test.
            changed += want != ground;
            if (want != got && ++differing <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " is " << got << " not " << want;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 0) << "the figures draw something";
}

// The font a metafile's font record asks for, as the canvas takes it.
TFont CanvasFont(const WmfFont& font, TColor color) {
    TFont f(font.Face, font.Height, color);
    // A record gives a weight as a number, while the canvas font is either bold or not, so the
    // weight is cut at kWmfBoldWeight.
    if (font.Weight >= kWmfBoldWeight) f.Style.insert(fsBold);
    if (font.Italic) f.Style.insert(fsItalic);
    f.Charset = font.Charset;
    return f;
}

const WmfFont kArial{-14, 400, false, false, false, 0, "Arial"};
// The text of a metafile is stored as bytes, and character set 204, the Russian one, says how they
// turn into Cyrillic letters.
const WmfFont kBoldRussian{-16, 700, false, false, false, 204, "Arial"};

Dib Checker(int width, int height, int bits) {
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = bits;
    // Four colours are enough even for a 4-bit image, because the indices written below are taken
    // modulo 4.
    if (bits <= 8) dib.palette = {{0, 0, 0, 0}, {40, 200, 250, 0}, {250, 40, 90, 0}, {255, 255, 255, 0}};
    // Stride depends on the width and the depth, so the pixels can be sized only after both are
    // set.
    dib.pixels.assign(dib.Stride() * size_t(height), 0);
    // With a palette a pixel is an index from 0 to 3. Otherwise it is a colour with red growing
    // along x and green along y, so a mirrored or shifted image is noticed. For the 10 × 7 picture
    // used below both reach at most 180 and stay within their bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels::Set(dib, x, y, bits <= 8 ? uint32_t((x + 2 * y) % 4) : uint32_t(x * 20 << 16 | y * 30 << 8 | 77));
    return dib;
}

// One record kind: written into a metafile of kWidth × kHeight pixels
// (96 units to an inch, so a unit is a pixel), and the same figures drawn
// on the canvas.
struct PlayCase {
    const char* name;
    std::function<void(WmfWriter&)> write;
    std::function<void(TCanvas&)> draw;
};

class PlaysAsTheCanvasDraws : public testing::TestWithParam<PlayCase> {};

// The records are encoded, read back through a file and played on one ground. The same figures are
// drawn by canvas calls on an equal ground, and the two must agree in every pixel.
TEST_P(PlaysAsTheCanvasDraws, PixelForPixel) {
    // At 96 units to an inch a unit is one screen pixel, so the writer's numbers and the canvas
    // calls can be the same.
    WmfWriter writer(Rect(0, 0, kWidth, kHeight), 96);
    GetParam().write(writer);
    const TMetafile metafile = Read(writer.Bytes());
    // The size is asserted first, because a picture of another size would be scaled and all later
    // differences would only follow from that.
    ASSERT_EQ(metafile.Width(), kWidth);
    ASSERT_EQ(metafile.Height(), kHeight);

    // Both bitmaps are made anew for the case, so no pen, brush or font setting comes over from
    // another one.
    auto played = Ground(kWidth, kHeight);
    played->Canvas()->Draw(0, 0, &metafile);
    auto drawn = Ground(kWidth, kHeight);
    TCanvas& canvas = *drawn->Canvas();
    // A metafile starts with a black pen, a white brush and black text on white.
    canvas.Brush->Color = clWhite;
    GetParam().draw(canvas);
    ExpectSamePixels(*played, *drawn);
}

// All four fields are assigned, so the pen mode goes back to pmCopy. A case that wants another
// mode sets it after this call.
void Pen(TCanvas& c, TPenStyle style, int width, TColor color) { *c.Pen = {color, pmCopy, style, width}; }
void Brush(TCanvas& c, TBrushStyle style, TColor color) { *c.Brush = {color, style}; }

// The created object stays in the metafile's table after it is selected. Objects take the lowest
// free place, so the order of these calls decides the numbers that later records use.
void UsePen(WmfWriter& w, TPenStyle style, int width, TColor color) { w.SelectObject(w.CreatePen(style, width, color)); }
void UseBrush(WmfWriter& w, TBrushStyle style, TColor color) { w.SelectObject(w.CreateBrush(style, color)); }

// The points are joined across the star, so its edges cross and the middle is enclosed twice. The
// alternate rule leaves that middle empty and the winding rule fills it, which is what sets the
// two polygon cases apart.
const std::vector<TPoint> kStar = {{60, 5}, {85, 80}, {20, 30}, {100, 30}, {35, 80}};
// Both rings run in the same direction, so the inner one is a hole under the alternate rule but
// would be filled under the winding rule.
const std::vector<std::vector<TPoint>> kFrame = {{{10, 10}, {110, 10}, {110, 80}, {10, 80}},
                                                 {{30, 25}, {90, 25}, {90, 65}, {30, 65}}};

// Each case gives the same figure twice, first as records and then as canvas calls. What a case
// leaves unset comes from the starting state of a metafile, such as its black pen and white brush.
INSTANTIATE_TEST_SUITE_P(
    Records, PlaysAsTheCanvasDraws,
    testing::Values(
        PlayCase{"Rectangle",
                 [](WmfWriter& w) {
                     UsePen(w, psSolid, 1, RGB(200, 0, 0));
                     UseBrush(w, bsSolid, RGB(0, 120, 0));
                     w.Rectangle(10, 12, 70, 50);
                 },
                 [](TCanvas& c) {
                     Pen(c, psSolid, 1, RGB(200, 0, 0));
                     Brush(c, bsSolid, RGB(0, 120, 0));
                     c.Rectangle(10, 12, 70, 50);
                 }},
        PlayCase{"WidePenAndNullBrush",
                 [](WmfWriter& w) {
                     UsePen(w, psSolid, 5, RGB(0, 0, 200));
                     // A clear brush leaves the inside of the rectangle as it was, so the ground
                     // must still show there.
                     UseBrush(w, bsClear, 0);
                     w.Rectangle(15, 15, 100, 70);
                 },
                 [](TCanvas& c) {
                     Pen(c, psSolid, 5, RGB(0, 0, 200));
                     Brush(c, bsClear, 0);
                     c.Rectangle(15, 15, 100, 70);
                 }},
        PlayCase{"EllipseWithNullPen",
                 [](WmfWriter& w) {
                     // With no outline the fill alone decides where the ellipse ends.
                     UsePen(w, psClear, 1, 0);
                     UseBrush(w, bsSolid, RGB(250, 200, 0));
                     w.Ellipse(5, 8, 115, 70);
                 },
                 [](TCanvas& c) {
                     Pen(c, psClear, 1, 0);
                     Brush(c, bsSolid, RGB(250, 200, 0));
                     c.Ellipse(5, 8, 115, 70);
                 }},
        PlayCase{"MoveToAndLineToWithADashedPen",
                 [](WmfWriter& w) {
                     UsePen(w, psDash, 1, RGB(255, 255, 0));
                     // The position is carried from record to record: the second LineTo starts at
                     // 110, 30, where the first one ended. The later MoveTo starts a separate line
                     // without joining it to the others.
                     w.MoveTo(3, 4);
                     w.LineTo(110, 30);
                     w.LineTo(20, 85);
                     w.MoveTo(5, 80);
                     w.LineTo(115, 80);
                 },
                 [](TCanvas& c) {
                     Pen(c, psDash, 1, RGB(255, 255, 0));
                     c.MoveTo(3, 4);
                     c.LineTo(110, 30);
                     c.LineTo(20, 85);
                     c.MoveTo(5, 80);
                     c.LineTo(115, 80);
                 }},
        PlayCase{"PolylineWithAWidePen",
                 [](WmfWriter& w) {
                     UsePen(w, psSolid, 4, RGB(255, 128, 0));
                     // A polyline stays open: no edge leads from the last point back to the first,
                     // and the brush is not used.
                     w.Polyline({{5, 5}, {60, 80}, {100, 10}, {115, 60}});
                 },
                 [](TCanvas& c) {
                     Pen(c, psSolid, 4, RGB(255, 128, 0));
                     c.Polyline({{5, 5}, {60, 80}, {100, 10}, {115, 60}});
                 }},
        PlayCase{"PolygonAlternating",
                 [](WmfWriter& w) {
                     // No fill mode is set on either side, so this case also checks that both
                     // start with the alternate rule.
                     UseBrush(w, bsSolid, RGB(0, 200, 200));
                     w.Polygon(kStar);
                 },
                 [](TCanvas& c) {
                     Brush(c, bsSolid, RGB(0, 200, 200));
                     c.Polygon(kStar);
                 }},
        PlayCase{"PolygonWinding",
                 [](WmfWriter& w) {
                     UseBrush(w, bsSolid, RGB(0, 200, 200));
                     // The mode is state that applies to the polygons after it, so it has to be
                     // written before the polygon.
                     w.SetPolyFillMode(fmWinding);
                     w.Polygon(kStar);
                 },
                 [](TCanvas& c) {
                     Brush(c, bsSolid, RGB(0, 200, 200));
                     c.PolyFillMode = fmWinding;
                     c.Polygon(kStar);
                 }},
        PlayCase{"PolyPolygonWithAHole",
                 [](WmfWriter& w) {
                     UsePen(w, psSolid, 1, RGB(255, 255, 255));
                     UseBrush(w, bsSolid, RGB(150, 0, 150));
                     w.PolyPolygon(kFrame);
                 },
                 [](TCanvas& c) {
                     Pen(c, psSolid, 1, RGB(255, 255, 255));
                     Brush(c, bsSolid, RGB(150, 0, 150));
                     c.PolyPolygon(kFrame);
                 }},
        PlayCase{"ExclusiveOrPen",
                 [](WmfWriter& w) {
                     UseBrush(w, bsSolid, RGB(255, 0, 255));
                     w.SetRop2(pmXor);
                     w.Rectangle(10, 10, 80, 60);
                     // The second rectangle overlaps the first from 40, 30 to 80, 60, so the mode
                     // has to combine with what was just drawn as well as with the plain ground.
                     w.Rectangle(40, 30, 110, 85);
                 },
                 [](TCanvas& c) {
                     Brush(c, bsSolid, RGB(255, 0, 255));
                     c.Pen->Mode = pmXor;
                     c.Rectangle(10, 10, 80, 60);
                     c.Rectangle(40, 30, 110, 85);
                 }},
        PlayCase{"TextOutOnAnOpaqueBackground",
                 [](WmfWriter& w) {
                     w.SelectObject(w.CreateFont(kArial));
                     w.SetTextColor(RGB(0, 0, 160));
                     // A metafile keeps the colour behind its text apart from the brush, whereas
                     // the canvas fills behind text with its brush. Hence SetBkColor here and a
                     // solid brush in the canvas version.
                     w.SetBkColor(RGB(250, 250, 160));
                     w.TextOut(6, 10, "Hills at dusk");
                 },
                 [](TCanvas& c) {
                     *c.Font = CanvasFont(kArial, RGB(0, 0, 160));
                     Brush(c, bsSolid, RGB(250, 250, 160));
                     c.TextOut(6, 10, "Hills at dusk");
                 }},
        PlayCase{"TextOutCentredOnItsBaselineInCyrillic",
                 [](WmfWriter& w) {
                     w.SelectObject(w.CreateFont(kBoldRussian));
                     // Background mode false means that nothing is painted behind the letters. The
                     // canvas says the same with a clear brush.
                     w.SetBkMode(false);
                     w.SetTextColor(RGB(255, 255, 255));
                     w.SetTextAlign(kWmfAlignCenter | kWmfAlignBaseline);
                     w.TextOut(60, 50, "Пейзаж");
                 },
                 [](TCanvas& c) {
                     *c.Font = CanvasFont(kBoldRussian, RGB(255, 255, 255));
                     Brush(c, bsClear, 0);
                     // The canvas places text by its top left corner, while the record gives the
                     // middle of the baseline. So half the width and the ascent are taken off. The
                     // half is a whole number, rounded down: a width of 41 moves the text left by
                     // 20.
                     c.TextOut(60 - c.TextWidth("Пейзаж") / 2, 50 - c.TextAscent(), "Пейзаж");
                 }},
        PlayCase{"TextOutRightAndBottomAligned",
                 [](WmfWriter& w) {
                     w.SelectObject(w.CreateFont(kArial));
                     w.SetBkMode(false);
                     w.SetTextAlign(kWmfAlignRight | kWmfAlignBottom);
                     w.TextOut(115, 85, "corner");
                 },
                 [](TCanvas& c) {
                     *c.Font = CanvasFont(kArial, clBlack);
                     Brush(c, bsClear, 0);
                     // The record's point is the bottom right corner of the text here, so the
                     // whole width and the whole height are taken off.
                     c.TextOut(115 - c.TextWidth("corner"), 85 - c.TextHeight("corner"), "corner");
                 }},
        PlayCase{"ExtTextOutOpaqueAndClipped",
                 [](WmfWriter& w) {
                     w.SelectObject(w.CreateFont(kArial));
                     w.SetBkMode(false);
                     w.SetBkColor(RGB(200, 255, 200));
                     // The opaque option fills the rectangle with the background colour even
                     // though the background mode is off. The two settings are independent, and
                     // the case would miss that if the mode were left on.
                     w.ExtTextOut(20, 30, kWmfTextOpaque | kWmfTextClipped, Rect(10, 25, 60, 40), "clipped words");
                 },
                 [](TCanvas& c) {
                     Brush(c, bsSolid, RGB(200, 255, 200));
                     // The canvas needs two steps for the one record: first the filled rectangle,
                     // then the text with a clear brush, so that the text does not paint a ground
                     // of its own.
                     c.FillRect(Rect(10, 25, 60, 40));
                     *c.Font = CanvasFont(kArial, clBlack);
                     Brush(c, bsClear, 0);
                     const TRect cell = Bounds(20, 30, c.TextWidth("clipped words"), c.TextHeight("clipped words"));
                     // The text starts at 20, 30, inside the rectangle, so the left and top edges
                     // cut nothing. The right edge at 60 and the bottom edge at 40 are the ones
                     // that can clip it.
                     c.TextRect(Rect(cell.Left, cell.Top, 60, 40), 20, 30, "clipped words");
                 }},
        PlayCase{"StretchDibOfFourBits",
                 [](WmfWriter& w) { w.StretchDib(Rect(10, 10, 74, 58), Checker(16, 12, 4)); },
                 [](TCanvas& c) {
                     const Dib dib = Checker(16, 12, 4);
                     // The 16 × 12 source is drawn over 64 × 48 pixels, so each source pixel
                     // becomes a block of 4 × 4.
                     c.DrawPixels(Rect(10, 10, 74, 58), dib, Rect(0, 0, 16, 12), cmSrcCopy, std::nullopt);
                 }},
        PlayCase{"DibStretchBltOf24BitsUnderSrcAnd",
                 [](WmfWriter& w) {
                     UseBrush(w, bsSolid, RGB(255, 255, 255));
                     // The white ground comes first because a colour combined by AND with white
                     // stays itself. On the grey ground the result would be harder to tell from a
                     // wrong one.
                     w.Rectangle(0, 0, 120, 90);
                     // The right side, 20, is less than the left, 100, and the bottom, 10, is less
                     // than the top, 80, so the bitmap is drawn mirrored both ways.
                     w.DibStretchBlt(Rect(100, 80, 20, 10), Checker(10, 7, 24), cmSrcAnd);
                 },
                 [](TCanvas& c) {
                     c.Rectangle(0, 0, 120, 90);
                     const Dib dib = Checker(10, 7, 24);
                     c.DrawPixels(Rect(100, 80, 20, 10), dib, Rect(0, 0, 10, 7), cmSrcAnd, std::nullopt);
                 }},
        PlayCase{"SaveDCAndRestoreDC",
                 [](WmfWriter& w) {
                     UsePen(w, psSolid, 3, RGB(255, 0, 0));
                     // The first save holds the wide red pen, the white brush and the window of
                     // the picture. The second one, further down, holds the green pen and the
                     // doubled window.
                     w.SaveDC();
                     UsePen(w, psSolid, 1, RGB(0, 255, 0));
                     w.SetWindowExt(240, 180);
                     w.SaveDC();
                     UseBrush(w, bsClear, 0);
                     // A negative number counts back from the latest save, so -2 returns to the
                     // first of the two and drops both. The green pen, the larger window and the
                     // clear brush are undone together.
                     w.RestoreDC(-2);
                     w.Rectangle(10, 10, 60, 60);
                 },
                 [](TCanvas& c) {
                     // The rectangle comes out unscaled in red. Had the window of 240 × 180 stayed
                     // in force, it would be half this size.
                     Pen(c, psSolid, 3, RGB(255, 0, 0));
                     c.Rectangle(10, 10, 60, 60);
                 }},
        PlayCase{"TextFromTheCurrentPositionMovesIt",
                 [](WmfWriter& w) {
                     w.SelectObject(w.CreateFont(kArial));
                     w.SetBkMode(false);
                     // With this alignment the point given in TextOut is ignored. The text starts
                     // at the current position and moves it to its own end.
                     w.SetTextAlign(kWmfAlignUpdateCurrent);
                     w.MoveTo(8, 20);
                     w.TextOut(0, 0, "first ");
                     w.TextOut(0, 0, "second");
                     w.LineTo(110, 70);
                 },
                 [](TCanvas& c) {
                     *c.Font = CanvasFont(kArial, clBlack);
                     Brush(c, bsClear, 0);
                     c.MoveTo(8, 20);
                     c.TextOut(8, 20, "first ");
                     // The canvas also moves its position when it draws text, so PenPos.x is where
                     // "first " ended. The final line then starts behind the second word on both
                     // sides.
                     c.TextOut(c.PenPos.x, 20, "second");
                     c.LineTo(110, 70);
                 }},
        PlayCase{"RestoreDCByItsNumberFromTheFirst",
                 [](WmfWriter& w) {
                     UseBrush(w, bsSolid, RGB(10, 200, 10));
                     w.SaveDC();
                     UseBrush(w, bsSolid, RGB(200, 10, 10));
                     w.SaveDC();
                     UseBrush(w, bsSolid, RGB(10, 10, 200));
                     // A positive number names a save counted from the first, so 1 returns to the
                     // green brush and skips over the red one. It drops the second save as well as
                     // the first.
                     w.RestoreDC(1);
                     w.Rectangle(20, 20, 80, 60);
                     w.RestoreDC(1);  // nothing left to restore: the brush stays
                     w.Ellipse(60, 40, 110, 85);
                 },
                 [](TCanvas& c) {
                     Brush(c, bsSolid, RGB(10, 200, 10));
                     c.Rectangle(20, 20, 80, 60);
                     // Both figures are green. A brush that is still red or blue would mean that
                     // the wrong state was restored.
                     c.Ellipse(60, 40, 110, 85);
                 }},
        PlayCase{"DeletedObjectsLeaveTheirPlaceToTheNext",
                 [](WmfWriter& w) {
                     // The pen takes place 0 and the brush place 1. Once the pen is deleted, place
                     // 0 is the lowest free one and the next object must go there instead of to
                     // place 2.
                     const int red = w.CreatePen(psSolid, 1, RGB(255, 0, 0));
                     w.CreateBrush(bsSolid, RGB(0, 0, 255));
                     w.DeleteObject(red);
                     EXPECT_EQ(w.CreatePen(psSolid, 2, RGB(0, 255, 0)), red);
                     // The variable now names the green pen that took over the place. A player
                     // that adds new objects at the end would find nothing there, or the old red
                     // pen.
                     w.SelectObject(red);
                     w.Ellipse(20, 20, 100, 70);
                 },
                 [](TCanvas& c) {
                     Pen(c, psSolid, 2, RGB(0, 255, 0));
                     c.Ellipse(20, 20, 100, 70);
                 }},
        PlayCase{"UnknownRecordsAndObjectsWeDoNotDrawWith",
                 [](WmfWriter& w) {
                     w.Record(0x0231, WmfWords({1, 0}));                       // mapper flags
                     w.RecordObject(wmfCreatePalette, WmfWords({0x0300, 1, 0, 0}));  // takes place 0
                     w.Record(0x0234, WmfWords({0}));                          // selects the palette
                     // Selecting the palette must be accepted without changing the pen or the
                     // brush.
                     w.SelectObject(0);
                     UseBrush(w, bsSolid, RGB(0, 90, 0));                      // place 1
                     w.Rectangle(30, 20, 90, 70);
                 },
                 [](TCanvas& c) {
                     // The brush is found in place 1 only if the player counted the palette as an
                     // object, although it draws nothing with it.
                     Brush(c, bsSolid, RGB(0, 90, 0));
                     c.Rectangle(30, 20, 90, 70);
                 }},
        PlayCase{"WindowMappedOntoThePicture",
                 [](WmfWriter& w) {
                     // Logical units of half a pixel, the window's origin at 100, 50.
                     w.SetWindowOrg(100, 50);
                     // 240 × 180 units cover a picture of 120 × 90 pixels, so a length is halved
                     // after the window's origin is taken off.
                     w.SetWindowExt(240, 180);
                     UsePen(w, psSolid, 6, RGB(255, 255, 255));
                     UseBrush(w, bsSolid, RGB(0, 0, 120));
                     w.Rectangle(120, 70, 300, 200);
                     w.MoveTo(100, 220);
                     w.LineTo(340, 220);
                 },
                 [](TCanvas& c) {
                     Pen(c, psSolid, 3, RGB(255, 255, 255));
                     Brush(c, bsSolid, RGB(0, 0, 120));
                     // Worked out from the record: (120 - 100) / 2 = 10, (70 - 50) / 2 = 10, (300
                     // - 100) / 2 = 100 and (200 - 50) / 2 = 75. The pen of 6 units becomes 3
                     // pixels wide by the same scale.
                     c.Rectangle(10, 10, 100, 75);
                     // The line's y of 220 gives (220 - 50) / 2 = 85, and its x runs from 0 to
                     // (340 - 100) / 2 = 120, the full width.
                     c.MoveTo(0, 85);
                     c.LineTo(120, 85);
                 }}),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

// The frame with its units per inch gives the size; drawn larger, the
// window is mapped onto the rectangle given.
TEST(Metafile, IsSizedByItsBoundsAndStretchedOverTheRectangleItIsDrawnIn) {
    WmfWriter writer(Rect(0, 0, 1440 * 2, 1440), 1440);
    UseBrush(writer, bsSolid, RGB(255, 0, 0));
    writer.Rectangle(144, 144, 1440, 720);
    const TMetafile metafile = Read(writer.Bytes());
    // 2880 units at 1440 to an inch are 2 inches, which makes 192 pixels at 96 to an inch. The
    // height is half of that.
    EXPECT_EQ(metafile.Width(), 192);
    EXPECT_EQ(metafile.Height(), 96);

    auto played = Ground(200, 150);
    // The target is 180 × 120 pixels while the picture is twice as wide as it is high, so the two
    // directions are scaled by different factors.
    played->Canvas()->StretchDraw(Rect(10, 5, 190, 125), &metafile);
    auto drawn = Ground(200, 150);
    drawn->Canvas()->Brush->Color = RGB(255, 0, 0);
    // For the left edge this gives 10 + 180 · 144 / 2880 = 19, and for the bottom one 5 + 120 ·
    // 720 / 1440 = 65.
    drawn->Canvas()->Rectangle(19, 17, 100, 65);  // 10 + 180 · x / 2880, 5 + 120 · y / 1440
    ExpectSamePixels(*played, *drawn);
}

TEST(Metafile, WithoutAPlaceableHeaderIsSizedByItsWindowAPixelAUnit) {
    // A writer made without bounds writes no placeable header, so the window below is the one
    // thing left that can give the size.
    WmfWriter writer;
    writer.SetWindowOrg(10, 20);
    writer.SetWindowExt(50, 40);
    UseBrush(writer, bsSolid, RGB(0, 0, 255));
    writer.Rectangle(10, 20, 30, 30);
    const TMetafile metafile = Read(writer.Bytes());
    EXPECT_EQ(metafile.Width(), 50);
    EXPECT_EQ(metafile.Height(), 40);
    auto played = Ground(50, 40);
    played->Canvas()->Draw(0, 0, &metafile);
    auto drawn = Ground(50, 40);
    drawn->Canvas()->Brush->Color = RGB(0, 0, 255);
    // The window's origin of 10, 20 is taken off, so the rectangle from 10, 20 to 30, 30 lands at
    // 0, 0 to 20, 10.
    drawn->Canvas()->Rectangle(0, 0, 20, 10);
    ExpectSamePixels(*played, *drawn);
}

TEST(Metafile, LeavesTheCanvasSettingsAsTheyWere) {
    WmfWriter writer(Rect(0, 0, 40, 40), 96);
    // The records change the pen, brush, font, fill mode and position, so that each setting
    // checked at the end would be different if playing left it behind.
    UsePen(writer, psDot, 3, RGB(1, 2, 3));
    UseBrush(writer, bsClear, 0);
    writer.SelectObject(writer.CreateFont(kArial));
    writer.SetPolyFillMode(fmWinding);
    writer.MoveTo(5, 5);
    writer.LineTo(30, 30);
    const TMetafile metafile = Read(writer.Bytes());
    auto bitmap = Ground(40, 40);
    TCanvas& canvas = *bitmap->Canvas();
    *canvas.Pen = {RGB(9, 9, 9), pmXor, psSolid, 2};
    *canvas.Brush = {RGB(7, 7, 7), bsSolid};
    *canvas.Font = TFont("Courier New", -20);
    canvas.PenPos = {11, 12};
    // The pen and font are copied as values. The canvas's own objects are what playing may change,
    // so keeping a pointer would compare them with themselves.
    const TPen pen = *canvas.Pen;
    const TFont font = *canvas.Font;
    canvas.Draw(0, 0, &metafile);
    EXPECT_EQ(canvas.Pen->Color, pen.Color);
    EXPECT_EQ(canvas.Pen->Mode, pen.Mode);
    EXPECT_EQ(canvas.Pen->Width, pen.Width);
    EXPECT_EQ(canvas.Brush->Style, bsSolid);
    EXPECT_EQ(canvas.Brush->Color, RGB(7, 7, 7));
    EXPECT_EQ(*canvas.Font, font);
    EXPECT_EQ(canvas.PenPos, Point(11, 12));
    // The test does not set the fill mode itself, so this is the canvas's starting value, which
    // the metafile's winding mode must not replace.
    EXPECT_EQ(canvas.PolyFillMode, fmAlternate);
}

TEST(Metafile, SavesTheBytesItReadAndCopiesShareThePicture) {
    WorkFolder folder;
    const std::vector<uint8_t> bytes = SampleMetafile();
    Write("sample.wmf", bytes);
    TMetafile metafile;
    int changes = 0;
    metafile.OnChange = [&] { ++changes; };
    metafile.LoadFromFile("sample.wmf");
    // One load counts as one change, however many steps it takes inside.
    EXPECT_EQ(changes, 1);
    metafile.SaveToFile("again.wmf");
    // Saving gives back the file as it was read, byte for byte, and does not encode the records
    // anew.
    EXPECT_EQ(Bytes("again.wmf"), bytes);
    TMetafile copy;
    copy.Assign(metafile);
    EXPECT_EQ(copy.Width(), metafile.Width());
    copy.Clear();
    EXPECT_EQ(copy.Width(), 0);
    EXPECT_TRUE(copy.Empty());
    // A cleared metafile has no bytes to write, so saving it throws instead of leaving an empty
    // file behind as if it were a picture.
    EXPECT_THROW(copy.SaveToFile("empty.wmf"), EInvalidGraphic);
}

// The gallery's sample: a landscape of 320 × 216 pixels whose sky, sun and
// grass are where they are drawn.
TEST(Metafile, TheSampleLandscapePlays) {
    const TMetafile metafile = Read(SampleMetafile());
    ASSERT_EQ(metafile.Width(), 320);
    ASSERT_EQ(metafile.Height(), 216);
    auto bitmap = Ground(320, 216);
    bitmap->Canvas()->Draw(0, 0, &metafile);
    // Single points are compared exactly. They lie inside areas of one colour, away from edges, so
    // small differences in an outline do not matter.
    const auto colour = [&](int x, int y) { return bitmap->Canvas()->Pixel(x, y); };
    EXPECT_EQ(colour(5, 60), RGB(150, 200, 245)) << "sky";
    EXPECT_EQ(colour(270, 43), RGB(255, 215, 40)) << "sun";
    EXPECT_EQ(colour(10, 210), RGB(70, 160, 60)) << "grass";
    EXPECT_EQ(colour(100, 170), RGB(230, 200, 150)) << "wall";
    // The shape of the letters depends on the fonts installed, so the pixels that have exactly the
    // title's colour are counted in a box of 80 × 22 and not compared one by one.
    int text = 0;
    for (int y = 8; y < 30; ++y)
        for (int x = 120; x < 200; ++x) text += colour(x, y) == RGB(20, 40, 110);
    EXPECT_GT(text, 20) << "the title";
}

// A device canvas takes the same figures: the picture keeps its length units.
TEST(Metafile, PlaysOnAPreviewPageAtItsPlace) {
    const TMetafile metafile = Read(SampleMetafile());
    // 192 dots to an inch are twice the screen's 96, so a figure given in screen pixels covers
    // twice as many pixels of the page in each direction.
    PreviewPage page({120, 90}, 192, kScreenPixels);
    page.Canvas().Draw(10, 10, &metafile);
    const QImage& image = page.Image();
    const auto colour = [&](int x, int y) {
        const QRgb c = image.pixel(x * 2, y * 2);  // two device pixels a unit
        return RGB(qRed(c), qGreen(c), qBlue(c));
    };
    // The points are those of the sample test above moved by 10, 10, where the picture is placed:
    // the sky at 5, 60 is now at 15, 70.
    EXPECT_EQ(colour(15, 70), RGB(150, 200, 245)) << "sky";
    EXPECT_EQ(colour(280, 53), RGB(255, 215, 40)) << "sun";
    EXPECT_EQ(colour(20, 220), RGB(70, 160, 60)) << "grass";
    EXPECT_EQ(colour(5, 5), RGB(255, 255, 255)) << "the page around it";
    // The picture is 320 units wide from 10 on, so it ends at 330 and this point is still blank
    // paper.
    EXPECT_EQ(colour(335, 100), RGB(255, 255, 255)) << "beyond its right edge";
}

TEST(Picture, ChoosesTheMetafileByItsExtensionInAnyCase) {
    WorkFolder folder;
    Write("Sample.WMF", SampleMetafile());
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.LoadFromFile("Sample.WMF");
    ASSERT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 320);
    EXPECT_EQ(picture.Height(), 216);
    // Asking for the metafile returns the object that was loaded and not a new one, because the
    // picture already holds that kind.
    EXPECT_EQ(picture.Metafile(), picture.Graphic());
    EXPECT_EQ(changes, 1);

    TPicture copy;
    // The copy is assigned from the metafile itself and not from the picture that owns it, so the
    // receiving picture has to choose the right kind of graphic by what it is given.
    copy.Assign(picture.Metafile());
    EXPECT_EQ(copy.Width(), 320);
    // This call is made for its effect. Asking for a kind that the picture does not hold puts an
    // empty graphic of that kind in place of the old one, so a mere read can lose the picture.
    picture.Bitmap();
    EXPECT_EQ(picture.Width(), 0) << "a bitmap takes the metafile's place";
    EXPECT_EQ(picture.Metafile()->Width(), 0) << "and an empty metafile the bitmap's";
}

TEST(Picture, RefusesOtherExtensionsAndMissingFilesNamingThem) {
    WorkFolder folder;
    // The contents are a good metafile, so the extension alone can be the reason for the refusal.
    Write("drawing.emf", SampleMetafile());
    TPicture picture;
    EXPECT_THAT([&] { picture.LoadFromFile("drawing.emf"); },
                ::testing::ThrowsMessage<EInvalidGraphic>(HasSubstr("(.emf) of \"drawing.emf\"")));
    // The extension is accepted here and the file is missing, so the failure is of the other kind,
    // EFOpenError.
    EXPECT_THAT([&] { picture.LoadFromFile("missing.wmf"); },
                ::testing::ThrowsMessage<EFOpenError>(HasSubstr("\"missing.wmf\"")));
    // Neither failed load may leave a half-made graphic in a picture that was empty.
    EXPECT_EQ(picture.Graphic(), nullptr);
}

// One malformed file: `file` builds all of its bytes, and `says` is the text that must follow the
// file's name in the message, often with the record's number and position.
struct Damage {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    const char* says;
};

// A good file of a few records, with where each record lies.
WmfWriter Figures() {
    // Record 1 creates the pen at byte 40, record 2 selects it at byte 56, record 3 is the
    // rectangle at byte 64, and the end record follows at byte 78. The header declares a table of
    // one object. The messages expected below rest on these numbers, so a change here changes them
    // all.
    WmfWriter w(Rect(0, 0, 100, 80), 96);
    UsePen(w, psSolid, 1, RGB(255, 0, 0));
    w.Rectangle(1, 2, 50, 40);
    return w;
}

void Set16(std::vector<uint8_t>& b, size_t at, unsigned v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
// The low half goes first, so the four bytes end up lowest first, as in the file.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) { Set16(b, at, v & 0xFFFF), Set16(b, at + 2, v >> 16); }

// Fixes the placeable header's checksum after its words were changed.
void Resum(std::vector<uint8_t>& b) {
    // The checksum is the exclusive or of the ten words before it and lies at byte 20. A case that
    // changes one of those words calls this, or the file would be refused for its checksum before
    // the intended check is reached.
    unsigned sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= unsigned(b[i] | b[i + 1] << 8);
    Set16(b, 20, sum);
}

// The placeable header takes 22 bytes and the metafile header 18, so this is byte 40.
constexpr size_t kFirstRecord = kWmfPlaceableSize + kWmfHeaderSize;

// Adds records after the three good ones, so the first added record is number 4 at byte 78 and the
// writer still produces proper headers and an end record around it.
std::vector<uint8_t> With(const std::function<void(WmfWriter&)>& write) {
    WmfWriter w = Figures();
    write(w);
    return w.Bytes();
}

// Changes the finished bytes, for faults that the writer would not produce by itself.
std::vector<uint8_t> Damaged(const std::function<void(std::vector<uint8_t>&)>& damage) {
    std::vector<uint8_t> bytes = Figures().Bytes();
    damage(bytes);
    return bytes;
}

class MalformedMetafile : public testing::TestWithParam<Damage> {};

// The good picture is loaded first. A refused file must leave it in place, which shows that the
// new file is decoded in full before the old picture is given up.
TEST_P(MalformedMetafile, IsRefusedNamingTheFileAndThePictureStaysAsItWas) {
    WorkFolder folder;
    Write("good.wmf", Figures().Bytes());
    Write("bad.wmf", GetParam().file());
    TPicture picture;
    picture.LoadFromFile("good.wmf");
    EXPECT_THAT([&] { picture.LoadFromFile("bad.wmf"); },
                ::testing::ThrowsMessage<EInvalidGraphic>(
                    HasSubstr(String("\"bad.wmf\" is not a valid metafile: ") + GetParam().says)));
    // This is the width of the good file, whose bounds are 100 × 80.
    EXPECT_EQ(picture.Width(), 100);
}

// The expected texts hold worked numbers. Bounds of 32767 units at 1 to an inch give 32767 · 96 =
// 3145632 pixels. A polygon of 500 points needs 2 + 500 · 4 = 2002 bytes where its five words are
// 10. Cutting 10 bytes off the end takes the end record of 6 and 4 bytes of the rectangle.
// Deleting object 0 takes 8 bytes, so the record that selects it afterwards is number 5 at byte
// 86.
INSTANTIATE_TEST_SUITE_P(
    Damages, MalformedMetafile,
    testing::Values(
        Damage{"Empty", [] { return std::vector<uint8_t>{}; }, "the file is too short for a metafile header"},
        Damage{"Text", [] { const std::string t = "not a metafile at all, only words"; return std::vector<uint8_t>(t.begin(), t.end()); },
               "it is not a metafile"},
        Damage{"PlaceableHeaderCutShort", [] { return Damaged([](auto& b) { b.resize(15); }); },
               "the file ends inside its placeable header"},
        Damage{"WrongChecksum", [] { return Damaged([](auto& b) { b[20] ^= 1; }); },
               "the checksum of its placeable header is"},
        Damage{"NoUnitsPerInch", [] { return Damaged([](auto& b) { Set16(b, 14, 0), Resum(b); }); },
               "its placeable header counts 0 units to an inch"},
        Damage{"BoundsWithoutArea", [] { return Damaged([](auto& b) { Set16(b, 10, 0), Resum(b); }); },
               "the picture is smaller than a pixel"},
        Damage{"BoundsTooLarge",
               [] { return Damaged([](auto& b) { Set16(b, 10, 32767), Set16(b, 12, 32767), Set16(b, 14, 1), Resum(b); }); },
               "the picture is too large: its size of 3145632 × 3145632 pixels exceeds"},
        Damage{"Version", [] { return Damaged([](auto& b) { Set16(b, kWmfPlaceableSize + 4, 0x0200); }); },
               "its version 0x0200 is not 0x0100 or 0x0300"},
        Damage{"RecordSmallerThanItsHeader", [] { return Damaged([](auto& b) { Set32(b, kFirstRecord, 2); }); },
               "record 1 (CreatePenIndirect) at byte 40 gives a size of 2 words, less than its own header"},
        Damage{"RecordOfFourGigawords", [] { return Damaged([](auto& b) { Set32(b, kFirstRecord, 0xFFFFFFFF); }); },
               "record 1 (CreatePenIndirect) at byte 40 runs past the end of the file"},
        Damage{"CutInsideARecord", [] { return Damaged([](auto& b) { b.erase(b.end() - 10, b.end()); }); },
               "record 3 (Rectangle) at byte 64 runs past the end of the file"},
        Damage{"CutInsideARecordHeader", [] { return Damaged([](auto& b) { b.resize(kFirstRecord + 4); }); },
               "record 1 at byte 40 is cut short inside its header"},
        Damage{"NoEndOfFile", [] { return Damaged([](auto& b) { b.erase(b.end() - 6, b.end()); }); },
               "it ends without its end-of-file record"},
        Damage{"RectangleOfThreeWords",
               [] { return With([](WmfWriter& w) { w.Record(wmfRectangle, WmfWords({1, 2, 3})); }); },
               "record 4 (Rectangle) at byte 78 is cut short: it holds 6 bytes of parameters where 8 are needed"},
        Damage{"PolygonCountingMorePointsThanItHolds",
               [] { return With([](WmfWriter& w) { w.Record(wmfPolygon, WmfWords({500, 1, 2, 3, 4})); }); },
               "record 4 (Polygon) at byte 78 is cut short: it holds 10 bytes of parameters where 2002 are needed"},
        Damage{"PolylineOfTheLargestCount",
               [] { return With([](WmfWriter& w) { w.Record(wmfPolyline, WmfWords({0xFFFF})); }); },
               "record 4 (Polyline) at byte 78 is cut short"},
        Damage{"PolyPolygonCountingMoreRingsThanItHolds",
               [] { return With([](WmfWriter& w) { w.Record(wmfPolyPolygon, WmfWords({3000, 4})); }); },
               "record 4 (PolyPolygon) at byte 78 is cut short"},
        Damage{"PolyPolygonCountingMorePointsThanItHolds",
               [] { return With([](WmfWriter& w) { w.Record(wmfPolyPolygon, WmfWords({2, 3, 0xFFFF, 1, 2, 3, 4, 5, 6})); }); },
               "record 4 (PolyPolygon) at byte 78 is cut short"},
        Damage{"TextLongerThanItsRecord",
               [] { return With([](WmfWriter& w) { w.Record(wmfTextOut, WmfWords({40, 'a' | 'b' << 8, 5, 5})); }); },
               "record 4 (TextOut) at byte 78 is cut short"},
        Damage{"ExtTextOutWithoutTheRectangleItsOptionsAnnounce",
               [] { return With([](WmfWriter& w) { w.Record(wmfExtTextOut, WmfWords({5, 5, 0, kWmfTextOpaque})); }); },
               "record 4 (ExtTextOut) at byte 78 is cut short"},
        Damage{"FontWithoutItsFields",
               [] { return With([](WmfWriter& w) { w.Record(wmfCreateFontIndirect, WmfWords({-12, 0, 0})); }); },
               "record 4 (CreateFontIndirect) at byte 78 is cut short"},
        Damage{"PenWithoutItsColour",
               [] { return With([](WmfWriter& w) { w.Record(wmfCreatePenIndirect, WmfWords({0, 1, 0})); }); },
               "record 4 (CreatePenIndirect) at byte 78 is cut short"},
        Damage{"SelectingBeyondTheTable",
               [] { return With([](WmfWriter& w) { w.Record(wmfSelectObject, WmfWords({7})); }); },
               "record 4 (SelectObject) at byte 78 names object 7, beyond the table of 1 objects the header declares"},
        Damage{"SelectingADeletedObject",
               [] { return With([](WmfWriter& w) { w.DeleteObject(0), w.SelectObject(0); }); },
               "record 5 (SelectObject) at byte 86 selects object 0, which does not exist"},
        Damage{"DeletingBeyondTheTable",
               [] { return With([](WmfWriter& w) { w.Record(wmfDeleteObject, WmfWords({0xFFFF})); }); },
               "record 4 (DeleteObject) at byte 78 names object 65535, beyond the table"},
        Damage{"MoreObjectsThanTheTableHolds",
               [] {
                   return With([](WmfWriter& w) {
                       // The record is written raw and not through CreateBrush, so the writer does
                       // not count the object and the header still declares a table of one, which
                       // the pen already fills.
                       w.Record(wmfCreateBrushIndirect, WmfWords({0, 0, 0, 0}));
                   });
               },
               "record 4 (CreateBrushIndirect) at byte 78 creates an object where the table of 1 objects the header declares is full"},
        Damage{"WindowWithoutArea", [] { return With([](WmfWriter& w) { w.SetWindowExt(0, 100); }); },
               "record 4 (SetWindowExt) at byte 78 sets a window of 0 × 100 units, which has no area"},
        Damage{"BitmapOfAnUnknownHeader",
               [] {
                   return With([](WmfWriter& w) {
                       // Eleven words come before the bitmap: the raster operation in two, the
                       // colour usage, then height, width, y and x of the source and the same four
                       // of the target.
                       std::vector<uint8_t> p = WmfWords({0x0020, 0x00CC, 0, 2, 2, 0, 0, 2, 2, 0, 0});
                       // The header gives its own size as 20 bytes, which must be refused before
                       // its other fields are taken for a width, a height and a depth.
                       const std::vector<uint8_t> dib = WmfWords({20, 0, 2, 0, 2, 0, 1, 24});
                       p.insert(p.end(), dib.begin(), dib.end());
                       w.Record(wmfStretchDib, p);
                   });
               },
               "the bitmap of block transfer 1 does not read: its header size of 20 bytes is not one of"},
        Damage{"BitmapLargerThanItsRecord",
               [] {
                   return With([](WmfWriter& w) {
                       std::vector<uint8_t> p = WmfWords({0x0020, 0x00CC, 0, 2, 2, 0, 0, 2, 2, 0, 0});
                       // The header is well formed, but its pixels would take 30000 rows of 90000
                       // bytes, 2.7 billion in all, and none follow. The size has to be compared
                       // with the record before memory is set aside for it, and without
                       // overflowing a signed 32-bit number.
                       const std::vector<uint8_t> dib =
                           WmfWords({40, 0, 30000, 0, 30000, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
                       p.insert(p.end(), dib.begin(), dib.end());
                       w.Record(wmfStretchDib, p);
                   });
               },
               "the bitmap of block transfer 1 does not read"},
        Damage{"BlockFromOutsideItsBitmap",
               [] {
                   WmfWriter w = Figures();
                   w.StretchDib(Rect(0, 0, 10, 10), Checker(4, 4, 24));
                   std::vector<uint8_t> bytes = w.Bytes();
                   // The record starts at byte 78 and its own header takes 6 bytes. The source's x
                   // comes after 12 more: 4 of raster operation and 2 each of usage, height, width
                   // and y. At x = 3 a block 4 wide would end at 7, beyond the bitmap's 4 columns.
                   Set16(bytes, 78 + 6 + 12, 3);  // the source's x
                   return bytes;
               },
               "block transfer 1 takes 4 × 4 pixels at 3, 0 of a bitmap of 4 × 4"},
        Damage{"NeitherPlaceableHeaderNorWindow",
               [] {
                   WmfWriter w;
                   // A figure alone gives no size. The writer was made without bounds and no
                   // window is set, so the file is refused although its records are sound.
                   w.Rectangle(1, 1, 5, 5);
                   return w.Bytes();
               },
               "it has neither a placeable header nor a window to give its size"},
        Damage{"WindowTooLargeForAPicture",
               [] {
                   WmfWriter w;
                   // Without a placeable header a unit is a pixel, so this window asks for more
                   // than a billion pixels.
                   w.SetWindowExt(32767, 32767);
                   return w.Bytes();
               },
               "the picture is too large"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(MalformedMetafile, EveryCutOfAGoodFileIsRefusedWithoutACrash) {
    const std::vector<uint8_t> whole = SampleMetafile();
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(length));
        // The bytes are decoded straight from memory, without a file for each length, which keeps
        // a loop over the whole sample quick.
        EXPECT_THROW(DecodeWmf(cut, "cut.wmf"), EInvalidGraphic) << "cut at " << length;
    }
    // The uncut bytes must decode, or the refusals above would prove nothing about the cuts.
    EXPECT_NO_THROW(DecodeWmf(whole, "whole.wmf"));
}

}  // namespace
