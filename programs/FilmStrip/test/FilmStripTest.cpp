// FilmStrip: frame numbers, the frame copied into the paint box, and the
// marker that its second drawing erases, on strips the test draws itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "FrameMain.h"
#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"
#include "platform/forms/Application.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/PixelOps.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 449, kH = 180;
constexpr int kBoxLeft = 187, kBoxTop = 91, kBoxW = 75, kBoxH = 54;

// A 16-colour strip whose every frame of 92 columns has a pattern of its own.
Dib Strip(int width, int height = 66) {
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = 4;
    dib.palette = DefaultColorTable(4);
    dib.pixels.assign(size_t(dib.Stride()) * height, 0);
    // The term (x / 92) * 3 shifts the colours from frame to frame, so a wrong frame cannot pass
    // for the right one: at y 0, x 0 gives 0, while x 92 gives (3 + 18) % 16 = 5.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels::Set(dib, x, y, uint32_t((x / 92) * 3 + (x + 2 * y) / 5) % 16);
    return dib;
}

// Reads the form's surface row by row, so pixel (x, y) lands at y * 449 + x, the order At relies
// on.
std::vector<TColor> Surface() {
    const Dib& s = *Form1->SurfacePixels();
    std::vector<TColor> c;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) c.push_back(pixels::ToColor(s, pixels::Get(s, x, y)));
    return c;
}

TColor At(const std::vector<TColor>& surface, int x, int y) { return surface[size_t(y) * kW + x]; }

class FilmStrip : public testing::Test {
protected:
    // Saves the strip under the relative name the form's constructor loads, so the file has to be
    // written before CreateForm.
    void Start(const Dib& strip) {
        SaveBmpFile(strip, "Cat&Bird.bmp");
        Application->CreateForm(Form1);
        Form1->PaintStale();  // the window is painted before the first tick
    }
    // Form1 is null here when a test has freed the form itself or when its creation failed.
    void TearDown() override {
        if (Form1) Free(Form1);
        Form1 = nullptr;
    }
    String Number() const { return Form1->Label2->Caption(); }
    WorkFolder folder;
};

// 552 / 92 makes six frames, and thirteen ticks run through two full rounds and the wrap that
// follows each.
TEST_F(FilmStrip, NumbersTheSixFramesOneToSixAndThenOneAgain) {
    Start(Strip(552));
    EXPECT_EQ(Form1->Label1->Caption(), "Размер кадра : 92x66");
    // Still the caption from the design, because only a tick writes the frame number.
    EXPECT_EQ(Form1->Label2->Caption(), "Label2");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 500u);
    EXPECT_EQ(FrameIndex, -1);
    EXPECT_EQ(LastFrame, 5);
    for (int n : {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1}) {
        Form1->Timer1->Tick();
        ASSERT_EQ(Number(), "Номер кадра :   " + std::to_string(n));
    }
}

// 80 / 92 is 0, so LastFrame is -1. The first tick raises the index to 0 and later ones to 1; both
// exceed -1, so the index is set back to 0 each time.
TEST_F(FilmStrip, AStripNarrowerThanOneFrameStaysAtFrameOne) {
    Start(Strip(80, 40));
    EXPECT_EQ(LastFrame, -1);
    EXPECT_EQ(Form1->Label1->Caption(), "Размер кадра : 92x40");
    for (int tick = 0; tick < 4; ++tick) {
        Form1->Timer1->Tick();
        ASSERT_EQ(Number(), "Номер кадра :   1");
        ASSERT_EQ(FrameIndex, 0);
    }
}

// The strip is 234 wide: 234 / 92 gives two frames, and columns 184 to 233 are left over.
TEST_F(FilmStrip, ColumnsAfterTheLastWholeFrameAreNeverShown) {
    const Dib strip = Strip(2 * 92 + 50);
    Start(strip);
    EXPECT_EQ(LastFrame, 1);
    for (int n : {1, 2, 1, 2, 1}) {
        Form1->Timer1->Tick();
        ASSERT_EQ(Number(), "Номер кадра :   " + std::to_string(n));
    }
}

// A frame is 92x66 but the box only 75x54, so the comparison covers the part of the frame that
// fits, starting at its top left corner.
TEST_F(FilmStrip, ThePaintBoxShowsTheTopLeftOfTheCurrentFrame) {
    const Dib strip = Strip(552);
    Start(strip);
    for (int frame : {0, 1, 2, 3, 4, 5, 0}) {
        Form1->Timer1->Tick();
        const std::vector<TColor> shown = Surface();
        for (int y = 0; y < kBoxH; ++y)
            for (int x = 0; x < kBoxW; ++x)
                ASSERT_EQ(At(shown, kBoxLeft + x, kBoxTop + y), pixels::ToColor(strip, pixels::Get(strip, frame * 92 + x, y)))
                    << "frame " << frame << " at " << x << "," << y;
        // the frame is cut to the paint box
        ASSERT_EQ(At(shown, kBoxLeft + kBoxW, kBoxTop + 10), clYellow);
        // This point and the one before it, (197, 145) and (262, 101), lie just outside the box.
        // The marker's lines end at y 91, above both, so the window's yellow must be untouched
        // there.
        ASSERT_EQ(At(shown, kBoxLeft + 10, kBoxTop + kBoxH), clYellow);
    }
}

// A pixel under the not-xor marker: the red outline keeps red and inverts
// green and blue, the yellow inside inverts blue alone.
TColor Outlined(TColor c) { return RGB(GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }
// Not-xor keeps a channel where the drawing colour has 255 and inverts it where it has 0. A white
// pixel thus turns red under the outline and yellow under the filling.
TColor Filled(TColor c) { return RGB(GetRValue(c), GetGValue(c), 255 - GetBValue(c)); }

// Keeps three states of the surface: painted before any tick, first with the marker on frame 1,
// second with it on frame 2. Comparing them shows both the drawing and the erasing without a
// stored picture.
TEST_F(FilmStrip, TheMarkerInvertsTheFramesPlaceAndItsSecondDrawingRestoresEveryPixel) {
    Start(Strip(552));
    const std::vector<TColor> painted = Surface();
    Form1->Timer1->Tick();
    const std::vector<TColor> first = Surface();
    // the rectangle of frame 1 around (0, 0, 92, 66), over the strip and the window's ground
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 92; ++x) {
            // Rectangle leaves out its right and bottom coordinates, so the outline's last column
            // is 91 and its last row 65.
            const bool outline = x == 0 || y == 0 || x == 91 || y == 65;
            ASSERT_EQ(At(first, x, y), outline ? Outlined(At(painted, x, y)) : Filled(At(painted, x, y))) << x << "," << y;
        }
    // Lies beyond frame 1 and above row 66, where the lines start, so the first marker must not
    // change it.
    EXPECT_EQ(At(first, 120, 30), At(painted, 120, 30));
    // the lines lead from the frame's lower corners down to the paint box
    EXPECT_EQ(At(first, 0, 66), Outlined(At(painted, 0, 66)));
    EXPECT_EQ(At(first, 92, 66), Outlined(At(painted, 92, 66)));

    // the next tick erases it: frame 1's place is as painted again
    Form1->Timer1->Tick();
    // The marker now covers columns 92 to 183 and its lines start at row 66, so nothing drawn for
    // frame 2 overlaps the area compared here.
    const std::vector<TColor> second = Surface();
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 92; ++x) ASSERT_EQ(At(second, x, y), At(painted, x, y)) << x << "," << y;

    // after a whole round, every marker drawn has been erased
    for (int tick = 0; tick < 5; ++tick) Form1->Timer1->Tick();
    // Seven ticks in all take the index through 0, 1, 2, 3, 4, 5 and back to 0. The frame shown,
    // its number and the marker then match those after the first tick, so the whole surfaces can
    // be compared.
    EXPECT_EQ(FrameIndex, 0);
    EXPECT_EQ(Surface(), first);
}

// Uses the strip from the run folder instead of a drawn one, copied to the relative name the form
// opens. Image1 gets its picture from the resource, so equal pixels and palettes show that the
// resource and the file hold the same strip.
TEST_F(FilmStrip, TheWindowShowsTheEmbeddedStripAndPlaysTheFile) {
    const fs::path run = fs::path(std::getenv("DESKLAB_RUN_DIR")) / "FilmStrip";
    fs::copy_file(run / "Cat&Bird.bmp", "Cat&Bird.bmp");
    const Dib file = LoadBmpFile("Cat&Bird.bmp");
    EXPECT_EQ(file.width, 552);
    EXPECT_EQ(file.height, 66);
    EXPECT_EQ(file.bitsPerPixel, 4);
    Application->CreateForm(Form1);
    EXPECT_EQ(Form1->Label1->Caption(), "Размер кадра : 92x66");
    EXPECT_EQ(Form1->Caption(), " Frame Animation");
    EXPECT_EQ(Form1->ClientWidth(), kW);
    EXPECT_EQ(Form1->ClientHeight(), kH);
    EXPECT_EQ(Form1->Image1->BoundsRect(), Bounds(0, 0, 449, 54));
    const Dib& shown = Form1->Image1->Picture()->Bitmap()->Pixels();
    EXPECT_EQ(shown.pixels, file.pixels);
    EXPECT_EQ(shown.palette, file.palette);
    EXPECT_FALSE(Form1->Icon()->Empty());
}

TEST_F(FilmStrip, DestroyingTheWindowFreesTheStrip) {
    Start(Strip(184));
    ASSERT_NE(FrameStrip, nullptr);
    Free(Form1);
    // Keeps TearDown from freeing the form a second time.
    Form1 = nullptr;
    EXPECT_EQ(FrameStrip, nullptr);
}

// Start is not called, so no strip is saved and loading throws inside the form's constructor. The
// error must reach the caller of CreateForm, and Form1 must stay null.
TEST_F(FilmStrip, AMissingStripStopsTheWindowWithAMessageNamingTheFile) {
    try {
        Application->CreateForm(Form1);
        FAIL() << "the window was made";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("\"Cat&Bird.bmp\""), String::npos) << e.Message();
    }
    EXPECT_EQ(Form1, nullptr);
}

// Runs the real program in a folder without the strip, with its dialogs written as lines to the
// error stream, where they can be counted and read.
TEST(FilmStripProgram, StartedWithoutItsStripShowsOneBoxNamingItAndShowsNoWindow) {
    WorkFolder folder;
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    const Transcript t = runRedirected(programPath("FilmStrip"), "");
    const std::vector<std::string> boxes = dialogLines(t.err);
    ASSERT_EQ(boxes.size(), 1u) << t.err;
    // rfind with position 0 tests for a prefix. The end is checked separately, which leaves
    // whatever text follows the file name open.
    EXPECT_EQ(boxes[0].rfind("dialog message-box caption=\"Frame Animation\" text=\"Cannot open file \\\"Cat&Bird.bmp\\\"", 0), 0u)
        << boxes[0];
    EXPECT_TRUE(boxes[0].ends_with(".\" icon=stop buttons=ok")) << boxes[0];
    EXPECT_EQ(t.out, "");
    // The failed start is reported by the box alone; the exit code stays 0.
    EXPECT_EQ(t.exitCode, 0);
}

}  // namespace
