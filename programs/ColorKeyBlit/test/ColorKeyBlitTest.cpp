// ColorKeyBlit: stamps into the 8-bit buffer against a model of the
// background's indices, what the window shows, the refused pictures, and the
// program started without its files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "MaskMain.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/PixelOps.h"
#include "testing/LargestAllocation.h"
#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"

namespace fs = std::filesystem;

namespace {

// Colour indices, row by row from the top.
struct Indices {
    // The rows in v follow each other without padding, unlike the program's buffers, so pixel (x,
    // y) is entry y * w + x and v must hold w * h entries.
    int w, h;
    std::vector<uint8_t> v;
    uint8_t& at(int x, int y) { return v[size_t(y) * w + x]; }
    uint8_t at(int x, int y) const { return v[size_t(y) * w + x]; }
};

// Calls index with x running fastest, the same order in which at() finds the entries.
Indices Make(int w, int h, const std::function<uint8_t(int, int)>& index) {
    Indices p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.v.push_back(index(x, y));
    return p;
}

// One table for both pictures, every entry its own colour.
std::vector<TRGBQuad> SharedTable(size_t entries = 256) {
    std::vector<TRGBQuad> table;
    // The quad is blue, green, red: entry 40 becomes 40, 215 and 280 - 256 = 24. Blue alone
    // already differs for each of the 256 entries, so a wrong index shows up as a wrong colour.
    for (size_t i = 0; i < entries; ++i) table.push_back(TRGBQuad{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0});
    return table;
}

// Writes the indices as raw pixel values at the given depth. Above 8 bits the table argument is
// ignored and each value is stored as a colour.
void Save(const Indices& p, const String& file, const std::vector<TRGBQuad>& table = SharedTable(), int bits = 8) {
    Dib dib;
    dib.width = p.w;
    dib.height = p.h;
    dib.bitsPerPixel = bits;
    if (bits <= 8) dib.palette = table;
    // Stride() is the length of a stored row, which may exceed the picture's width, so the padding
    // is zeroed along with the pixels.
    dib.pixels.assign(size_t(dib.Stride()) * p.h, 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) pixels::Set(dib, x, y, p.at(x, y));
    SaveBmpFile(dib, file);
}

// Gets a file's indices through the codec, giving the tests a starting model that does not come
// from the form's buffers.
Indices Read(const String& file) {
    const Dib dib = LoadBmpFile(file);
    return Make(dib.width, dib.height, [&](int x, int y) { return uint8_t(pixels::Get(dib, x, y)); });
}

// A mountain of widths not multiples of 4, never using the key.
Indices Mountain(int w = 45, int h = 30) {
    // The remainder is 0 to 254, so the index is 1 to 255 and never the key. Pixel (10, 8) gives 1
    // + (30 + 88) % 255 = 119.
    return Make(w, h, [](int x, int y) { return uint8_t(1 + (x * 3 + y * 11) % 255); });
}

// A plane-shaped stamp: key around a cross with a hole.
Indices Plane(int w = 7, int h = 5) {
    // At 7 by 5 the cross is row 2 and column 3, with the hole at (3, 2). Its indices reach 208 at
    // (6, 2), so they fit a byte.
    return Make(w, h, [w, h](int x, int y) {
        const bool body = y == h / 2 || x == w / 2;
        const bool hole = x == w / 2 && y == h / 2;
        return uint8_t(body && !hole ? 200 + x + y : 0);
    });
}

// Stamps as the window's description states them: every non-zero plane index
// that lands inside the background replaces the background's.
void Stamp(Indices& back, const Indices& plane, int X, int Y) {
    for (int i = 0; i < plane.h; ++i)
        for (int j = 0; j < plane.w; ++j) {
            const uint8_t k = plane.at(j, i);
            // Tests the right and bottom edges only, so callers must pass X and Y of at least 0.
            if (k != 0 && X + j < back.w && Y + i < back.h) back.at(X + j, Y + i) = k;
        }
}

// The row length is worked out here again, apart from the program's helper: 7 becomes 8, 9 becomes
// 12 and 45 becomes 48.
int Padded(int w) { return (w + 3) / 4 * 4; }

// Compares pixels and leaves the padding bytes at the row ends unread. The casts to int make a
// failure print numbers instead of characters.
void ExpectBuffer(const Indices& expected, const uint8_t* bits, const char* what) {
    for (int y = 0; y < expected.h; ++y)
        for (int x = 0; x < expected.w; ++x)
            ASSERT_EQ(int(bits[size_t(y) * Padded(expected.w) + x]), int(expected.at(x, y)))
                << what << " at " << x << "," << y;
}

// The window shows the background's colours at its top-left corner.
void ExpectShown(const Indices& expected, const std::vector<TRGBQuad>& table) {
    const Dib& s = *Form1->SurfacePixels();
    // Limited to the client area of 449 by 206, since a larger background is cut off by the
    // window.
    for (int y = 0; y < std::min(expected.h, 206); ++y)
        for (int x = 0; x < std::min(expected.w, 449); ++x) {
            const TRGBQuad& q = table[expected.at(x, y)];
            ASSERT_EQ(pixels::ToColor(s, pixels::Get(s, x, y)), RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)) << x << "," << y;
        }
}

// Goes straight to the form's MouseDown, without a native window event; Press further down takes
// the longer way.
void Click(TMouseButton button, int x, int y) {
    Application->Dispatch([&] { Form1->MouseDown(button, {}, x, y); });
}

// gtest builds a new fixture object for each test, so each one gets its own WorkFolder for the
// pictures.
class ColorKeyBlit : public testing::Test {
protected:
    void TearDown() override {
        // The refusal tests end without a form, so Form1 can be null here.
        if (Form1) Free(Form1);
        Form1 = nullptr;
    }
    WorkFolder folder;
};

TEST_F(ColorKeyBlit, ReadsBothPicturesIntoTopDownEightBitBuffers) {
    const Indices mountain = Mountain(), plane = Plane();
    Save(mountain, "Mount.bmp");
    Save(plane, "Plane.bmp");
    Application->CreateForm(Form1);
    // A 40-byte header and 256 colours of 4 bytes: 40 + 1024 = 1064.
    EXPECT_EQ(InfoSize, 1064u);
    // The plane is read second, so the shared size is its own: 8 bytes a row times 5 rows is 40.
    EXPECT_EQ(ImageSize, uint32_t(Padded(7) * 5));
    for (const BITMAPINFO* info : {BackInfo, PlaneInfo}) {
        const BITMAPINFOHEADER& h = info->bmiHeader;
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, 8);
        EXPECT_EQ(h.biCompression, BI_RGB);
        // This and biClrUsed are still 0 from the cleared block, so reading the pixels must not
        // fill them in.
        EXPECT_EQ(h.biSizeImage, 0u);
        EXPECT_EQ(h.biClrUsed, 0u);
        // The colour table starts directly behind the 40-byte header.
        const auto* table = reinterpret_cast<const TRGBQuad*>(reinterpret_cast<const uint8_t*>(info) + 40);
        EXPECT_EQ(std::vector<TRGBQuad>(table, table + 256), SharedTable());
    }
    EXPECT_EQ(BackInfo->bmiHeader.biWidth, 45);
    // A negative height marks rows stored from the top down.
    EXPECT_EQ(BackInfo->bmiHeader.biHeight, -30);
    EXPECT_EQ(PlaneInfo->bmiHeader.biWidth, 7);
    EXPECT_EQ(PlaneInfo->bmiHeader.biHeight, -5);
    ExpectBuffer(mountain, BackBits, "background");
    ExpectBuffer(plane, PlaneBits, "plane");
    EXPECT_EQ(Form1->Caption(), " Transparent DIB ");
    EXPECT_EQ(Form1->ClientWidth(), 449);
    EXPECT_EQ(Form1->ClientHeight(), 206);
}

// The clicks of one case all go to the same form, so later stamps land on earlier ones.
struct StampCase {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
};
// gtest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class Stamps : public ColorKeyBlit, public testing::WithParamInterface<StampCase> {};

TEST_P(Stamps, FollowTheModelInTheBufferAndOnTheWindow) {
    Indices mountain = Mountain();
    const Indices plane = Plane();
    Save(mountain, "Mount.bmp");
    Save(plane, "Plane.bmp");
    Application->CreateForm(Form1);
    const TMouseButton buttons[] = {mbLeft, mbRight, mbMiddle};
    int n = 0;
    for (const auto& [x, y] : GetParam().clicks) {
        // Left, right and middle take turns, and a fourth click would be left again, because the
        // stamp must not depend on the button.
        Click(buttons[n++ % 3], x, y);
        Stamp(mountain, plane, x, y);
        // Model and program are compared after each click, so a failure points at the click that
        // caused it.
        ExpectBuffer(mountain, BackBits, "background");
        ExpectShown(mountain, SharedTable());
    }
}

// The edge cases cut the 7 by 5 plane against a 45 by 30 background. At (41, 5) columns 41 to 44
// remain and three are lost; at (20, 27) rows 27 to 29 remain. At (44, 29) only the plane's corner
// lands inside, and that is the key, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stamps,
    testing::Values(StampCase{"Once", {{10, 8}}}, StampCase{"AtTheOrigin", {{0, 0}}},
                    StampCase{"TwiceAtOnePlace", {{12, 9}, {12, 9}}},
                    StampCase{"Overlapping", {{10, 10}, {13, 11}, {11, 13}}},
                    StampCase{"NearTheRightEdge", {{41, 5}}}, StampCase{"NearTheBottomEdge", {{20, 27}}},
                    StampCase{"InTheLastPixel", {{44, 29}}},
                    StampCase{"BeyondTheRightAndBottomEdges", {{45, 3}, {3, 30}, {300, 150}, {448, 205}}}),
    [](const testing::TestParamInfo<StampCase>& info) { return info.param.name; });

// A double click as the window gets it: press, release, the second press
// as a double click, release. Both presses stamp; the picture is that of one.
TEST_F(ColorKeyBlit, ADoubleClickStampsTwiceAndShowsOnePlane) {
    Indices mountain = Mountain();
    const Indices plane = Plane();
    Save(mountain, "Mount.bmp");
    Save(plane, "Plane.bmp");
    Application->CreateForm(Form1);
    int presses = 0;
    // Replaces the designed handler with one that counts and then calls it, so the stamping stays
    // real.
    Form1->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        ++presses;
        Form1->FormMouseDown(sender, button, shift, x, y);
    };
    QWidget* window = FormsNative::Handle(*Form1);
    const QPoint at(17, 11);
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt delivers the second press as a double-click event, and the count of 2 below shows that
    // the form treats it as a press too.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(presses, 2);
    // The model is stamped once although the program stamps twice: the second pass writes the same
    // indices over themselves.
    Stamp(mountain, plane, at.x(), at.y());
    ExpectBuffer(mountain, BackBits, "background");
    ExpectShown(mountain, SharedTable());
}

// A press as the window system delivers it to the window.
void Press(int x, int y) {
    QWidget* window = FormsNative::Handle(*Form1);
    const QPoint at(x, y);
    // The held buttons describe the state after the event, so the release carries none.
    for (auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                              std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

// clBtnFace is a system colour, so it is turned into real RGB before the comparison with each
// pixel of the surface.
void ExpectBlank() {
    const Dib& s = *Form1->SurfacePixels();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            ASSERT_EQ(pixels::ToColor(s, pixels::Get(s, x, y)), ColorToRGB(clBtnFace)) << x << "," << y;
}

// Minimised and restored, as the offscreen platform has it: the window blanks
// at once, and the next click shows every plane stamped so far.
TEST_F(ColorKeyBlit, ARestoredWindowIsBlankUntilTheNextClickShowsEveryPlane) {
    Indices mountain = Mountain();
    const Indices plane = Plane();
    Save(mountain, "Mount.bmp");
    Save(plane, "Plane.bmp");
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
    Press(10, 8);
    Stamp(mountain, plane, 10, 8);
    ExpectShown(mountain, SharedTable());
    // Hides and shows the native window directly, without going through the form's own Hide and
    // Show.
    FormsNative::Window(*Form1)->hide();
    FormsNative::Window(*Form1)->show();
    ExpectBlank();
    Press(20, 12);
    Application->ProcessMessages();  // no late repaint wipes the click
    // The model already has the first stamp, so the check below fails if the second press shows
    // only its own plane.
    Stamp(mountain, plane, 20, 12);
    ExpectShown(mountain, SharedTable());
    Form1->Hide();
}

TEST_F(ColorKeyBlit, APlaneOfAnotherShapeShowsTheEarlierOneOnlyWhereItsKeyIs) {
    Indices mountain = Mountain();
    const Indices first = Plane();
    Save(mountain, "Mount.bmp");
    Save(first, "Plane.bmp");
    Application->CreateForm(Form1);
    Click(mbLeft, 20, 12);
    // the same buffer now holds a plane of another shape: a diagonal
    const Indices second = Make(7, 5, [](int x, int y) { return uint8_t(x == y || x == y + 2 ? 100 + x : 0); });
    // Writes into the live buffer without reloading a file, so the row step must be the padded 8
    // and not 7.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) PlaneBits[y * Padded(7) + x] = second.at(x, y);
    Click(mbLeft, 20, 12);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint8_t shown = BackBits[(12 + y) * Padded(45) + 20 + x];
            // The newest non-key index wins, then the first plane's, then the mountain's. Plane
            // pixel (2, 2) shows 102 over the earlier 204, while (3, 4) is key in the second plane
            // and keeps 207.
            const uint8_t expected = second.at(x, y) ? second.at(x, y) : first.at(x, y) ? first.at(x, y) : mountain.at(20 + x, 12 + y);
            ASSERT_EQ(int(shown), int(expected)) << x << "," << y;
        }
}

TEST_F(ColorKeyBlit, AnAllKeyPlaneChangesNothingAndAKeylessOneStampsItsWholeRectangle) {
    const Indices mountain = Mountain();
    Save(mountain, "Mount.bmp");
    Save(Make(9, 6, [](int, int) { return uint8_t(0); }), "Plane.bmp");
    Application->CreateForm(Form1);
    Click(mbLeft, 5, 5);
    ExpectBuffer(mountain, BackBits, "after an all-key plane");
    // The form reads its files only in its constructor, so a new one is needed to pick up the next
    // plane.
    Free(Form1);
    Form1 = nullptr;

    // Indices run from 30 to 30 + 48 + 5 = 83, so none is the key and the full 9 by 6 rectangle is
    // copied.
    const Indices solid = Make(9, 6, [](int x, int y) { return uint8_t(30 + x * 6 + y); });
    Save(solid, "Plane.bmp");
    Application->CreateForm(Form1);
    Click(mbLeft, 5, 5);
    Indices expected = mountain;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) expected.at(5 + x, 5 + y) = solid.at(x, y);
    ExpectBuffer(expected, BackBits, "after a keyless plane");
}

TEST_F(ColorKeyBlit, TheDesignedPicturesStampWithoutShearAndClipAtTheEdges) {
    const fs::path run = fs::path(std::getenv("DESKLAB_RUN_DIR")) / "ColorKeyBlit";
    // The form opens its pictures by bare file name, so the designed ones are copied to where the
    // test runs.
    for (const char* file : {"Mount.bmp", "Plane.bmp"}) fs::copy_file(run / file, file);
    Indices mountain = Read("Mount.bmp");
    const Indices plane = Read("Plane.bmp");
    // With a width that is a multiple of 4 there is no padding, and a wrong row length would go
    // unnoticed.
    ASSERT_NE(mountain.w % 4, 0);
    ASSERT_NE(plane.w % 4, 0);
    const std::vector<TRGBQuad> table = LoadBmpFile("Mount.bmp").palette;
    // The window draws plane indices through the background's table, so the colours are right only
    // if both tables agree.
    ASSERT_EQ(LoadBmpFile("Plane.bmp").palette, table);
    Application->CreateForm(Form1);
    // The first two stamps lie well inside the window, the last two close to its right and bottom
    // edges.
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{130, 60}, std::pair{420, 180}, std::pair{440, 200}}) {
        Click(mbLeft, x, y);
        Stamp(mountain, plane, x, y);
    }
    ExpectBuffer(mountain, BackBits, "background");
    ExpectShown(mountain, table);
}

TEST_F(ColorKeyBlit, DestroyingTheWindowFreesThePicturesAndTheBuffers) {
    Save(Mountain(), "Mount.bmp");
    Save(Plane(), "Plane.bmp");
    Application->CreateForm(Form1);
    Click(mbLeft, 3, 3);
    // Shows that the buffers existed, so the nulls below come from the destroy handler and not
    // from a form that never loaded.
    ASSERT_NE(BackBits, nullptr);
    Free(Form1);
    Form1 = nullptr;
    EXPECT_EQ(BackBitmap, nullptr);
    EXPECT_EQ(PlaneBitmap, nullptr);
    EXPECT_EQ(BackInfo, nullptr);
    EXPECT_EQ(PlaneInfo, nullptr);
    EXPECT_EQ(BackBits, nullptr);
    EXPECT_EQ(PlaneBits, nullptr);
}

struct BadFiles {
    const char* name;
    // Kept as a function because the files must be written inside the running test's folder, not
    // when the list of cases is built.
    std::function<void()> write;
    const char* named;      // the file the message names
    const char* wording;    // a part of the message
};
void PrintTo(const BadFiles& c, std::ostream* os) { *os << c.name; }

class Refusals : public ColorKeyBlit, public testing::WithParamInterface<BadFiles> {};

// The constructor throws partway through, at a different step from case to case, and must still
// leave the globals checked below null.
TEST_P(Refusals, StopTheWindowWithAMessageNamingTheFile) {
    GetParam().write();
    try {
        Application->CreateForm(Form1);
        FAIL() << "the window was made";
    } catch (const Exception& e) {
        // The name is looked for with its quotes, so a message about the other picture does not
        // pass.
        EXPECT_NE(e.Message().find(String("\"") + GetParam().named + "\""), String::npos) << e.Message();
        EXPECT_NE(e.Message().find(GetParam().wording), String::npos) << e.Message();
    }
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(BackBitmap, nullptr);
    EXPECT_EQ(PlaneBitmap, nullptr);
    EXPECT_EQ(BackBits, nullptr);
    EXPECT_EQ(BackInfo, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    testing::Values(
        BadFiles{"NoFiles", [] {}, "Mount.bmp", "Cannot open"},
        BadFiles{"NoPlane", [] { Save(Mountain(), "Mount.bmp"); }, "Plane.bmp", "Cannot open"},
        BadFiles{"SixteenColourMountain",
                 [] {
                     // Indices 0 to 9 fit both the 4 bits and the 16-entry table, which leaves the
                     // depth as the reason for refusal.
                     Save(Make(10, 4, [](int x, int) { return uint8_t(x); }), "Mount.bmp", SharedTable(16), 4);
                     // A good plane is needed here: both files are loaded before either is
                     // checked, and a missing one would be reported first.
                     Save(Plane(), "Plane.bmp");
                 },
                 "Mount.bmp", "не 256-цветный"},
        BadFiles{"TrueColourPlane",
                 [] {
                     Save(Mountain(), "Mount.bmp");
                     // At 24 bits the file has no table, and the depth check refuses it.
                     Save(Make(5, 5, [](int x, int) { return uint8_t(x * 40); }), "Plane.bmp", {}, 24);
                 },
                 "Plane.bmp", "не 256-цветный"},
        BadFiles{"ShortColourTable",
                 [] {
                     Save(Mountain(), "Mount.bmp");
                     // The depth is right this time, and the 20-entry table is what fails the
                     // check.
                     Save(Make(5, 5, [](int x, int) { return uint8_t(x); }), "Plane.bmp", SharedTable(20));
                 },
                 "Plane.bmp", "таблица из 256 цветов"},
        BadFiles{"NotABitmap",
                 [] {
                     Save(Mountain(), "Mount.bmp");
                     // Plain text already fails while loading, so the wording expected is the
                     // loader's and not that of the 256-colour check.
                     std::FILE* f = std::fopen("Plane.bmp", "w");
                     std::fputs("no picture here", f);
                     std::fclose(f);
                 },
                 "Plane.bmp", "not a valid bitmap"}),
    [](const testing::TestParamInfo<BadFiles>& info) { return info.param.name; });

// A run-length file of a few bytes that declares a canvas of its own size,
// every pixel left out: a 256-colour header, a grey table, end of bitmap.
void SaveRunLengthWithoutRuns(int side, const String& file) {
    std::vector<uint8_t> bytes;
    // Appends the low byte first, the byte order of the BMP format: put(40, 4) adds 40, 0, 0, 0.
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    };
    // File header, info header and colour table come to 14 + 40 + 1024 = 1078 bytes.
    const uint32_t pixelOffset = 14 + 40 + 256 * 4;
    bytes = {'B', 'M'};
    // In order: the file's size of 1080, a reserved zero, the pixel offset, the info header's
    // size, and the width and height.
    for (uint32_t value : {pixelOffset + 2, 0u, pixelOffset, 40u, uint32_t(side), uint32_t(side)}) put(value, 4);
    put(1, 2);  // planes
    put(8, 2);  // bits per pixel
    for (uint32_t value : {1u, 2u, 0u, 0u, 0u, 0u}) put(value, 4);  // RLE8, then sizes and counts
    // Multiplying by 0x010101 repeats the value in blue, green and red and leaves the fourth byte
    // 0: 0x20 becomes 0x202020.
    for (int i = 0; i < 256; ++i) put(uint32_t(i) * 0x010101, 4);
    // In RLE8 a zero followed by a one ends the bitmap, so these two bytes are all the pixel data
    // there is.
    bytes.insert(bytes.end(), {0x00, 0x01});
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(ColorKeyBlit, AHugeRunLengthCanvasOfAFewBytesIsRefusedWithoutAllocatingIt) {
    // At one byte a pixel this canvas would need 16384 * 16384 bytes, or 256 MiB, from a file of
    // 1080 bytes.
    SaveRunLengthWithoutRuns(16384, "Mount.bmp");
    Save(Plane(), "Plane.bmp");
    LargestAllocation watch;
    try {
        Application->CreateForm(Form1);
        FAIL() << "the window was made";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find("\"Mount.bmp\" is not a valid bitmap: "), String::npos) << e.Message();
    }
    // The limit is 16 MiB, far below the 256 MiB canvas, so the refusal has to come before the
    // pixels are allocated.
    EXPECT_LT(watch.Bytes(), size_t{16} << 20);
    EXPECT_EQ(Form1, nullptr);
}

// Starts the real program once for each way its files can be missing or unusable and reads the box
// it reports.
TEST(ColorKeyBlitProgram, StartedWithoutItsFilesShowsOneBoxNamingTheFirstAndShowsNoWindow) {
    struct Run {
        std::function<void()> write;
        const char* text;  // how the box's text begins
    };
    // The reported line puts a backslash before each quote inside the text, which is why the
    // strings here contain one as well.
    const Run runs[] = {
        {[] {}, "Cannot open file \\\"Mount.bmp\\\": "},
        {[] { Save(Mountain(), "Mount.bmp"); }, "Cannot open file \\\"Plane.bmp\\\": "},
        // refused at once: a pipe is not waited on, an endless device not read
        {[] { ASSERT_EQ(mkfifo("Mount.bmp", 0600), 0); }, "Cannot read file \\\"Mount.bmp\\\": it is a named pipe"},
        {[] {
             Save(Mountain(), "Mount.bmp");
             fs::create_symlink("/dev/zero", "Plane.bmp");
         },
         "Cannot read file \\\"Plane.bmp\\\": it is a device"},
        {[] {
             Save(Mountain(), "Mount.bmp");
             Save(Make(5, 5, [](int x, int) { return uint8_t(x * 40); }), "Plane.bmp", {}, 24);
         },
         "Файл \\\"Plane.bmp\\\" не 256-цветный: нужны 8 бит на точку и таблица из 256 цветов.\""},
    };
    // Sends dialogs to the error stream as text lines, so the run can be read back without anyone
    // pressing a button.
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    for (const Run& run : runs) {
        // A new folder for each run keeps the files of the previous one from being found.
        WorkFolder folder;
        run.write();
        const Transcript t = runRedirected(programPath("ColorKeyBlit"), "");
        const std::vector<std::string> lines = dialogLines(t.err);
        ASSERT_EQ(lines.size(), 1u) << t.err;
        const std::string begins = std::string("dialog message-box caption=\"ColorKeyBlit\" text=\"") + run.text;
        // Finding the text at position 0 means that the line starts with it.
        EXPECT_EQ(lines[0].rfind(begins, 0), 0u) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(".\" icon=stop buttons=ok")) << lines[0];
        EXPECT_EQ(t.out, "");
        // A refused picture is told to the user in the box alone; the exit code does not show it.
        EXPECT_EQ(t.exitCode, 0);
    }
}

}  // namespace
