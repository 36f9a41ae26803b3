// SeeThrough: both skyline copies against an independent composition, the
// files read on every use, and the boxes when they are missing.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "TranMain.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/PixelOps.h"
#include "testing/DialogRecorder.h"
#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"

namespace fs = std::filesystem;

namespace {

// These must match the client size set in TForm1::Design; the expected and the shown pixels are
// both laid out by them.
constexpr int kW = 449, kH = 205;

// A picture the test knows pixel by pixel, as colours.
struct Picture {
    int w, h;
    std::vector<TColor> c;
    // Pixels are stored row by row from the top, so (x, y) is at y * w + x; the position is not
    // checked.
    TColor at(int x, int y) const { return c[size_t(y) * w + x]; }
};

// Writes the picture at the given depth. Indexed depths get a table of the
// picture's colours; at 8 bits black stands in it twice and the black pixels
// alternate between both entries, so both must be left out.
void Save(const Picture& p, int bits, const String& file) {
    Dib dib;
    dib.width = p.w;
    dib.height = p.h;
    dib.bitsPerPixel = bits;
    std::vector<TColor> table;
    if (bits == 8) table = {clBlack, clBlack};
    if (bits <= 8) {
        for (TColor c : p.c)
            if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
        // A depth of n bits has room for 2 to the power n colours. The skyline's seven fit in the
        // 16 of 4 bits; the clouds' 224 and the two blacks make 226 of the 256 at 8 bits.
        if (table.size() > (size_t(1) << bits)) throw std::runtime_error("too many colours");
        for (TColor c : table) dib.palette.push_back(TRGBQuad{GetBValue(c), GetGValue(c), GetRValue(c), 0});
    }
    dib.pixels.assign(size_t(dib.Stride()) * p.h, 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const TColor c = p.at(x, y);
            // For true colour the value has red on top and blue lowest, so RGB(60, 60, 90) becomes
            // 0x3C3C5A. For an indexed depth the next step replaces it with the colour's place in
            // the table.
            uint32_t v = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
            if (bits <= 8) v = uint32_t(std::find(table.begin(), table.end(), c) - table.begin());
            // The search above finds the first black, entry 0, every time. Black pixels in odd
            // columns are moved to entry 1 here, so the second one is used too.
            if (bits == 8 && c == clBlack) v = uint32_t(x % 2);
            pixels::Set(dib, x, y, v);
        }
    SaveBmpFile(dib, file);
}

Picture Read(const String& file) {
    const Dib dib = LoadBmpFile(file);
    Picture p{dib.width, dib.height, {}};
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x) p.c.push_back(pixels::ToColor(dib, pixels::Get(dib, x, y)));
    return p;
}

// Banded clouds a little larger than the window, in 224 colours.
Picture Clouds(int shift = 0) {
    // At 456 by 208 the picture must be clipped to the window. Bands are 15 pixels wide: with no
    // shift, x = 15 gives red 109, while a shift of 37 already gives 118 at x = 0, so two shifts
    // can be told apart.
    Picture p{kW + 7, kH + 3, {}};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.c.push_back(RGB(uint8_t(100 + (x + shift) / 15 % 16 * 9), uint8_t(150 + y / 15 % 14 * 6), 230));
    return p;
}

// Towers on pure black, with window panes very near black but not black.
Picture Skyline() {
    // Six towers, nine pixels wide but for the last with eight, start at different heights: tower
    // 0 at row 10, tower 1 at row 17, tower 5 at row 25. Rows 0 to 9 stay black all across.
    Picture p{53, 37, std::vector<TColor>(53 * 37, clBlack)};
    const TColor nearBlack[] = {RGB(1, 0, 0), RGB(0, 1, 0), RGB(0, 0, 1), RGB(1, 1, 1)};
    for (int y = 10; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int tower = x / 9;
            if (y < 10 + (tower * 7) % 20) continue;
            TColor& c = p.c[size_t(y) * p.w + x];
            c = tower % 2 ? RGB(60, 60, 90) : RGB(200, 180, 60);
            if (x % 4 == 1 && y % 3 == 0) c = nearBlack[(x + y) % 4];
        }
    return p;
}

// The window after painting the clouds, then one click at (X, Y).
struct Composition {
    // Starts as the bare form colour, which is what the window shows when no background could be
    // painted.
    std::vector<TColor> c = std::vector<TColor>(size_t(kW) * kH, ColorToRGB(clBtnFace));
    TColor& at(int x, int y) { return c[size_t(y) * kW + x]; }
    void Paint(const Picture& clouds) {
        for (int y = 0; y < std::min(kH, clouds.h); ++y)
            for (int x = 0; x < std::min(kW, clouds.w); ++x) at(x, y) = clouds.at(x, y);
    }
    // Clips at the right and bottom edges only, so X and Y must not be negative.
    void Draw(const Picture& p, int X, int Y, bool transparent) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (X + x >= kW || Y + y >= kH) continue;
                if (transparent && p.at(x, y) == RGB(0, 0, 0)) continue;
                at(X + x, Y + y) = p.at(x, y);
            }
    }
    // The same order as in the form: the opaque copy first, so that where the two overlap the
    // transparent one lies on top.
    void Click(const Picture& skyline, int X, int Y) {
        Draw(skyline, 0, 0, false);
        Draw(skyline, X, Y, true);
    }
};

std::vector<TColor> Shown() {
    const Dib& s = *Form1->SurfacePixels();
    std::vector<TColor> c;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) c.push_back(pixels::ToColor(s, pixels::Get(s, x, y)));
    return c;
}

// The assertion leaves this helper at the first wrong pixel, instead of reporting up to 92045 of
// them. The calling test goes on after it.
void ExpectShown(const Composition& expected) {
    const std::vector<TColor> shown = Shown();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(shown[size_t(y) * kW + x], expected.c[size_t(y) * kW + x]) << "at " << x << "," << y;
}

// As the message loop runs them: what escapes goes to the exception box.
void Repaint() {
    Form1->Invalidate();
    Application->Dispatch([] { Form1->PaintStale(); });
}
void Click(TMouseButton button, int x, int y) {
    Application->Dispatch([&] { Form1->MouseDown(button, {}, x, y); });
}

// A press as the window system delivers it to the window.
void Press(int x, int y) {
    QWidget* window = FormsNative::Handle(*Form1);
    const QPoint at(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // The release follows the press, so the window is not left with a button held down before the
    // next one.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

// Minimising and restoring the window, as the offscreen platform has it:
// the top-level window is hidden and shown again.
void MinimiseAndRestore() {
    FormsNative::Window(*Form1)->hide();
    FormsNative::Window(*Form1)->show();
}

// The form is created but not shown; tests that need the window system call Show themselves. The
// folder starts without pictures, so a test saves those it needs before it repaints or clicks. The
// recorder keeps the boxes for the tests to examine.
class SeeThrough : public testing::Test {
protected:
    void SetUp() override { Application->CreateForm(Form1); }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }
    WorkFolder folder;
    DialogRecorder dialogs;
};

struct ClickCase {
    const char* name;
    int bits;  // depth of the skyline file
    int x, y;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture with a parameter, so each case gets its own folder, recorder and form.
class Clicks : public SeeThrough, public testing::WithParamInterface<ClickCase> {};

// The clouds are checked alone before the click, so a wrong background is not mistaken for a wrong
// skyline.
TEST_P(Clicks, ShowTheOpaqueCopyAtTheCornerAndTheTransparentOneAtTheClick) {
    const ClickCase& c = GetParam();
    const Picture clouds = Clouds(), skyline = Skyline();
    Save(clouds, 8, "Clouds.bmp");
    Save(skyline, c.bits, "Skyline.bmp");
    Composition expected;
    expected.Paint(clouds);
    Repaint();
    ExpectShown(expected);
    Click(mbLeft, c.x, c.y);
    expected.Click(skyline, c.x, c.y);
    ExpectShown(expected);
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

// The skyline is 53 by 37. At x = 430 only 19 of its columns fit, and at y = 190 only 15 of its
// rows. At (448, 204) a single pixel fits, the skyline's top left one; it is black, so the
// transparent copy adds nothing there. At (20, 9) the transparent copy lies partly over the opaque
// one.
INSTANTIATE_TEST_SUITE_P(Cases, Clicks,
                         testing::Values(ClickCase{"TrueColour", 24, 120, 60}, ClickCase{"Indexed", 8, 120, 60},
                                         ClickCase{"SixteenColours", 4, 71, 23},
                                         ClickCase{"NearTheRightEdge", 24, 430, 40},
                                         ClickCase{"NearTheBottomEdge", 8, 200, 190},
                                         ClickCase{"InTheLastPixel", 24, 448, 204},
                                         ClickCase{"OverlappingTheOpaqueCopy", 24, 20, 9}),
                         [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// The click lies well clear of the opaque copy in the corner, so under a black pixel the clouds
// must show. The panes differ from black by one step per channel; a match with any tolerance would
// lose them.
TEST_F(SeeThrough, NearBlackPanesAreDrawnAndOnlyBlackIsLeftOut) {
    const Picture clouds = Clouds(), skyline = Skyline();
    Save(clouds, 8, "Clouds.bmp");
    Save(skyline, 24, "Skyline.bmp");
    Repaint();
    const int X = 200, Y = 100;
    Click(mbLeft, X, Y);
    int nearBlack = 0, black = 0;
    for (int y = 0; y < skyline.h; ++y)
        for (int x = 0; x < skyline.w; ++x) {
            const TColor shown = Form1->Canvas()->Pixel(X + x, Y + y);
            if (skyline.at(x, y) == clBlack) {
                ++black;
                ASSERT_EQ(shown, clouds.at(X + x, Y + y));
            } else if (GetRValue(skyline.at(x, y)) <= 1 && GetGValue(skyline.at(x, y)) <= 1 && GetBValue(skyline.at(x, y)) <= 1) {
                ++nearBlack;
                ASSERT_EQ(shown, skyline.at(x, y));
            }
        }
    // These counts make sure that the loop met enough pixels of both kinds for its checks to mean
    // something.
    EXPECT_GT(nearBlack, 20);
    EXPECT_GT(black, 200);
}

// Here the transparent copy falls exactly on the opaque one. Its black pixels leave what lies
// beneath, which is the opaque copy's black and not the clouds.
TEST_F(SeeThrough, AClickAtTheOriginLeavesTheOpaqueCopyAsItIs) {
    const Picture clouds = Clouds(), skyline = Skyline();
    Save(clouds, 8, "Clouds.bmp");
    Save(skyline, 24, "Skyline.bmp");
    Repaint();
    Click(mbLeft, 0, 0);
    Composition opaqueOnly;
    opaqueOnly.Paint(clouds);
    opaqueOnly.Draw(skyline, 0, 0, false);
    ExpectShown(opaqueOnly);
}

// The repaint at the start of each round removes the copies of the round before, so each button is
// judged by its own drawing at x = 100, 190 or 280.
TEST_F(SeeThrough, EveryMouseButtonDraws) {
    const Picture clouds = Clouds(), skyline = Skyline();
    Save(clouds, 8, "Clouds.bmp");
    Save(skyline, 24, "Skyline.bmp");
    int point = 0;
    for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
        Repaint();
        const int X = 100 + 90 * point++, Y = 120;
        Click(button, X, Y);
        Composition expected;
        expected.Paint(clouds);
        expected.Click(skyline, X, Y);
        ExpectShown(expected);
    }
}

// The files are replaced while the form lives; a picture kept from an earlier load would show the
// old bands or the old towers.
TEST_F(SeeThrough, TheFilesAreReadAgainForEveryPaintAndEveryClick) {
    Save(Clouds(0), 8, "Clouds.bmp");
    Save(Skyline(), 24, "Skyline.bmp");
    Repaint();
    const Picture other = Clouds(37);
    Save(other, 8, "Clouds.bmp");
    Repaint();
    Composition expected;
    expected.Paint(other);
    ExpectShown(expected);

    // Towers and panes all turn red while black stays, so the shape is the same and the colours
    // alone tell which file was read.
    Picture lit = Skyline();
    for (TColor& c : lit.c)
        if (c != clBlack) c = clRed;
    Save(lit, 24, "Skyline.bmp");
    Click(mbLeft, 300, 30);
    expected.Click(lit, 300, 30);
    ExpectShown(expected);
}

// Nothing records the click, so the second repaint must give the clouds without either copy.
TEST_F(SeeThrough, TheDrawnPicturesGoWithTheNextRepaint) {
    const Picture clouds = Clouds();
    Save(clouds, 8, "Clouds.bmp");
    Save(Skyline(), 24, "Skyline.bmp");
    Repaint();
    Click(mbLeft, 150, 70);
    Repaint();
    Composition expected;
    expected.Paint(clouds);
    ExpectShown(expected);
}

// The presses go through the window system, which needs a shown window. After the restore the
// surface is compared before messages are processed, so the repaint must have happened by then;
// the later processing would reveal a delayed one.
TEST_F(SeeThrough, ARestoredWindowShowsTheCloudsAloneAtOnceAndTheNextClickDrawsOverThem) {
    const Picture clouds = Clouds(), skyline = Skyline();
    Save(clouds, 8, "Clouds.bmp");
    Save(skyline, 24, "Skyline.bmp");
    Form1->Show();
    Application->ProcessMessages();
    Press(150, 70);
    MinimiseAndRestore();
    Composition expected;
    expected.Paint(clouds);
    ExpectShown(expected);
    // the click after the restore stays: no late repaint wipes it
    Press(230, 90);
    Application->ProcessMessages();
    expected.Click(skyline, 230, 90);
    ExpectShown(expected);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    Form1->Hide();
}

TEST_F(SeeThrough, ABackgroundThatBecameEmptyIsReportedByTheRestoresRepaint) {
    Save(Clouds(), 8, "Clouds.bmp");
    Save(Skyline(), 24, "Skyline.bmp");
    Form1->Show();
    Application->ProcessMessages();
    Press(150, 70);
    // Truncating leaves a file that exists but holds no bytes, so loading fails on its content and
    // not on a missing name.
    std::ofstream("Clouds.bmp", std::ios::trunc).close();
    MinimiseAndRestore();
    // Exactly one box: the failed repaint after the restore is reported, and repaints after it
    // stay silent.
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find("\"Clouds.bmp\""), String::npos) << dialogs.Texts()[0];
    // both copies went with the repaint, which found no background to draw
    ExpectShown(Composition{});
    Form1->Hide();
}

// Uses the program's own pictures in place of generated ones, copied from the run folder.
// DESKLAB_RUN_DIR must be set for this.
TEST_F(SeeThrough, TheDesignedPicturesComposeAsTheModelSays) {
    const fs::path run = fs::path(std::getenv("DESKLAB_RUN_DIR")) / "SeeThrough";
    for (const char* file : {"Clouds.bmp", "Skyline.bmp"}) fs::copy_file(run / file, file);
    const Picture clouds = Read("Clouds.bmp"), skyline = Read("Skyline.bmp");
    Repaint();
    Click(mbRight, 230, 90);
    Composition expected;
    expected.Paint(clouds);
    expected.Click(skyline, 230, 90);
    ExpectShown(expected);
}

TEST_F(SeeThrough, AMissingBackgroundIsShownOnceAndTheProgramGoesOn) {
    Repaint();
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    const TDialogRequest& box = dialogs.Dialogs()[0];
    EXPECT_NE(box.Text.find("\"Clouds.bmp\""), String::npos) << box.Text;
    EXPECT_EQ(box.Caption, Application->Title());
    EXPECT_EQ(box.Flags, MB_OK | MB_ICONSTOP);
    // the repaints that follow stay silent while the file is missing
    Repaint();
    // A repaint of just a small part must stay silent too, not only one of the whole window.
    Form1->InvalidateSurface(Rect(0, 0, 10, 10));
    Application->Dispatch([] { Form1->PaintStale(); });
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);

    // clicks still draw, over the whole window
    const Picture skyline = Skyline();
    Save(skyline, 24, "Skyline.bmp");
    Click(mbLeft, 300, 100);
    // Pixel (20, 30) of the skyline belongs to tower 2, which starts at row 24, and is no pane. It
    // is therefore not black and must appear in both copies.
    EXPECT_EQ(Form1->Canvas()->Pixel(300 + 20, 100 + 30), skyline.at(20, 30));
    EXPECT_EQ(Form1->Canvas()->Pixel(20, 30), skyline.at(20, 30));

    // once the file is back it paints; missing again, it is reported again
    const Picture clouds = Clouds();
    Save(clouds, 8, "Clouds.bmp");
    Repaint();
    Composition expected;
    expected.Paint(clouds);
    ExpectShown(expected);
    // The successful paint above cleared the failure flag, so this new failure counts as a first
    // one and brings the second box.
    fs::remove("Clouds.bmp");
    Repaint();
    EXPECT_EQ(dialogs.Dialogs().size(), 2u);
}

// The skyline is loaded before anything is drawn, so a failure leaves the window untouched,
// without even the opaque copy. Unlike the background, each failed click is reported: one box for
// the missing file and another for the unreadable one.
TEST_F(SeeThrough, AMissingSkylineIsShownAndNothingIsDrawn) {
    const Picture clouds = Clouds();
    Save(clouds, 8, "Clouds.bmp");
    Repaint();
    Click(mbLeft, 50, 50);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find("\"Skyline.bmp\""), String::npos) << dialogs.Texts()[0];
    Composition expected;
    expected.Paint(clouds);
    ExpectShown(expected);
    std::ofstream("Skyline.bmp") << "not a bitmap";
    Click(mbLeft, 50, 50);
    ASSERT_EQ(dialogs.Texts().size(), 2u);
    EXPECT_NE(dialogs.Texts()[1].find("Skyline.bmp"), String::npos) << dialogs.Texts()[1];
    ExpectShown(expected);
}

// The program as a user starts it, in a folder without its pictures: the
// window comes up, its first paint reports the background once, and it runs
// on until it is closed (by SIGTERM, as by its close box).
TEST(SeeThroughProgram, StartedWithoutItsPicturesReportsTheBackgroundOnceAndRunsOn) {
    WorkFolder folder;
    // The setting makes the program write its boxes to standard error as lines, where the test can
    // wait for them.
    RunningProgram program(programPath("SeeThrough"), {"DESKLAB_DIALOGS=stderr"});
    ASSERT_TRUE(program.ReadErrorUntil([](const std::string& lines) { return !dialogLines(lines).empty(); }))
        << program.Error();
    EXPECT_TRUE(program.Running());
    // The count below is taken after the stop, so it covers the whole run and would include a box
    // that came late.
    EXPECT_EQ(program.Stop(SIGTERM), 0) << program.Error();
    const std::vector<std::string> lines = dialogLines(program.Error());
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests how the line
    // begins.
    EXPECT_EQ(lines[0].rfind("dialog message-box caption=\"Trancparency\" text=\"Cannot open file \\\"Clouds.bmp\\\"", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find("icon=stop buttons=ok"), std::string::npos) << lines[0];
}

}  // namespace
