// The pixel canvas: what it reports as changed, and pictures it draws.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/Rects.h"
#include "platform/graphics/internal/PixelCanvas.h"
#include "testing/WorkFolder.h"

namespace {

// A 32-bit surface that keeps every area the canvas reports.
class RecordingTarget : public CanvasTarget {
public:
    // The width has to be set before Stride() is asked, since the length of a row follows from it.
    // The fill is a raw pixel value with red in the high byte, so 0x0000FF is blue.
    RecordingTarget(int width, int height, uint32_t fill = 0) {
        dib.width = width;
        dib.height = height;
        dib.pixels.resize(size_t(dib.Stride()) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels::Set(dib, x, y, fill);
    }
    Dib* Surface() override { return &dib; }
    void Changed(const TRect& r) override { changed.push_back(r); }

    // Right and Bottom lie outside an area: one from x = 2 to Right = 12 covers 2 to 11 and does
    // not count for a change at 12.
    bool Reported(int x, int y) const {
        for (const TRect& r : changed)
            if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
        return false;
    }

    Dib dib;
    std::vector<TRect> changed;
};

// Every pixel that differs from before lies in a reported area.
void ExpectEveryChangeReported(const RecordingTarget& target, const Dib& before) {
    int drawn = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            if (pixels::Get(target.dib, x, y) == pixels::Get(before, x, y)) continue;
            ++drawn;
            EXPECT_TRUE(target.Reported(x, y)) << "pixel " << x << "," << y << " changed unreported";
        }
    // Without this, a canvas that drew nothing would pass, as the loop would have had nothing to
    // check.
    EXPECT_GT(drawn, 0);
}

struct LineCase {
    const char* name;
    TPoint from, to;
};

class LineReports : public testing::TestWithParam<LineCase> {};

TEST_P(LineReports, EveryDrawnPixelIsReportedAsChanged) {
    RecordingTarget target(20, 20);
    const Dib before = target.dib;
    PixelCanvas canvas(target);
    canvas.Pen->Color = clWhite;
    canvas.MoveTo(GetParam().from.x, GetParam().from.y);
    canvas.LineTo(GetParam().to.x, GetParam().to.y);
    // ExpectEveryChangeReported looks only at pixels that changed, so a start point left undrawn
    // would go unnoticed there.
    EXPECT_EQ(pixels::Get(target.dib, GetParam().from.x, GetParam().from.y), 0xFFFFFFu) << "first pixel drawn";
    ExpectEveryChangeReported(target, before);
}

// Leftward and upward lines start at their larger coordinate, the one that an area ending exactly
// at x = 12 would leave out. The names become parts of the test names, so gtest needs them unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Directions, LineReports,
                         testing::Values(LineCase{"Rightward", {2, 5}, {12, 5}}, LineCase{"Leftward", {12, 5}, {2, 5}},
                                         LineCase{"Downward", {5, 2}, {5, 12}}, LineCase{"Upward", {5, 12}, {5, 2}},
                                         LineCase{"UpAndLeft", {15, 14}, {3, 4}},
                                         LineCase{"DownAndLeft", {15, 2}, {3, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An icon file of our own: a 4 × 4 picture, red on the left half, clear on
// the right.
String WriteHalfRedIcon(const std::filesystem::path& folder) {
    QImage image(4, 4, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the right half is never set below, so this fill is what
    // makes it clear.
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) image.setPixel(x, y, qRgba(255, 0, 0, 255));
    const String path = (folder / "half.ico").string();
    // An ASSERT returns without a value, which a function returning String cannot do, so a failed
    // save is only recorded here.
    EXPECT_TRUE(image.save(QString::fromStdString(path), "ico"));
    return path;
}

TEST(StretchDraw, AnIconFillsTheRectangleAndKeepsItsClearParts) {
    WorkFolder folder("canvas");
    TIcon icon;
    icon.LoadFromFile(WriteHalfRedIcon(folder.Path()));
    RecordingTarget target(20, 20, 0x0000FF);
    const Dib before = target.dib;
    PixelCanvas canvas(target);
    canvas.StretchDraw(Rect(2, 2, 14, 10), &icon);  // three times as wide, twice as high
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Four source columns spread over 12 pixels, so the two red ones cover x from 2 to 7.
            // The clear half, 8 to 13, must still show the blue fill.
            const bool red = x >= 2 && x < 8 && y >= 2 && y < 10;
            ASSERT_EQ(pixels::Get(target.dib, x, y), red ? 0xFF0000u : 0x0000FFu) << x << "," << y;
        }
    ExpectEveryChangeReported(target, before);
}

TEST(Font, ASizeInPointsIsKeptWhateverThePixelsPerInch) {
    TFont font;
    font.SetSize(10);
    // 10 × 96 / 72 = 13.3, held as 13. Going back, 13 × 72 / 96 = 9.75 rounds to 10 again.
    EXPECT_EQ(font.Height, -13);
    EXPECT_EQ(font.Size(), 10);
    font.SetPixelsPerInch(2540);
    // The conversion starts from the rounded height, not from the points: 13 × 2540 / 96 = 343.96.
    // Setting the size anew below starts from 10 points and so gives 353.
    EXPECT_EQ(font.Height, -344);  // 13 pixels are 344 hundredths of a millimetre
    EXPECT_EQ(font.Size(), 10);
    font.SetSize(10);
    EXPECT_EQ(font.Height, -353);  // 10 points are 352.8
    font.SetSize(16);
    EXPECT_EQ(font.Height, -564);
    font.SetPixelsPerInch(96);
    // 564 × 96 / 2540 = 21.3, and 21 pixels are 15.75 points, which reads back as 16.
    EXPECT_EQ(font.Height, -21);
    EXPECT_EQ(font.Size(), 16);
}

TEST(Font, APixelCanvasDrawsAFontOfAnyPixelsPerInchAtItsSize) {
    RecordingTarget target(10, 10);
    PixelCanvas canvas(target);
    canvas.Font->Name = "Arial";
    canvas.Font->Height = -16;
    const int width = canvas.TextWidth("Kauai Dive Shoppe");
    canvas.Font->SetPixelsPerInch(2540);  // the same 12 points, counted finer
    EXPECT_EQ(canvas.TextWidth("Kauai Dive Shoppe"), width);
    canvas.Font->Height = -847;  // 847 / 2540 inch is 32 pixels
    // Twice the height should give about twice the width; the bound of 1.9 leaves room for
    // rounding in the letters' widths.
    EXPECT_GT(canvas.TextWidth("Kauai Dive Shoppe"), width * 19 / 10);
}

TEST(StretchDraw, ATransparentBitmapLeavesOutItsColourAtAnySize) {
    TBitmap sprite;
    sprite.SetSize(2, 1);
    sprite.Canvas()->SetPixel(0, 0, clRed);
    sprite.Canvas()->SetPixel(1, 0, clWhite);
    sprite.Transparent = true;
    sprite.TransparentColor = clWhite;
    RecordingTarget target(12, 4, 0x0000FF);
    PixelCanvas canvas(target);
    // Left is greater than Right, which mirrors the picture: the red column 0 lands on x from 6 to
    // 9, and the white column 1 on 2 to 5, where the blue stays.
    canvas.StretchDraw(Rect(10, 0, 2, 4), &sprite);  // four times as wide, mirrored
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(pixels::Get(target.dib, x, 2), x >= 6 && x < 10 ? 0xFF0000u : 0x0000FFu) << x;
}

}  // namespace
