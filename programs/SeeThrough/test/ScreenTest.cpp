// SeeThrough on a real screen with a window manager: a window moved over it
// and away takes both skyline copies with it, and the task bar names it by
// the application's title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/Rects.h"
#include "testing/ProgramRun.h"
#include "testing/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

const char* const kCaption = " Transparent Bitmap";
constexpr int kW = 449, kH = 205;

fs::path RunFolder() { return fs::path(std::getenv("DESKLAB_RUN_DIR")) / "SeeThrough"; }

// Whether the part r of the client area at (left, top) of the screen shows the picture alone.
bool Shows(const Dib& screen, int left, int top, const Dib& picture, TRect r = Rect(0, 0, kW, kH)) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (pixels::ToColor(screen, pixels::Get(screen, left + x, top + y)) !=
                pixels::ToColor(picture, pixels::Get(picture, x, y)))
                return false;
    return true;
}

struct CoverCase {
    const char* name;
    int right, bottom;  // the part of the client area covered, from its corner
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Covering : public testing::TestWithParam<CoverCase> {};

TEST_P(Covering, AWindowMovedOverItAndAwayTakesTheSkylinesWithItWhereItLay) {
    VirtualDisplay display;
    display.Start({programPath("SeeThrough")}, RunFolder());
    const std::string window = display.WaitForWindow(kCaption);
    const auto [left, top] = display.ClientOrigin(window);
    const Dib clouds = LoadBmpFile((RunFolder() / "Clouds.bmp").string());
    const TRect covered = Rect(0, 0, GetParam().right, GetParam().bottom);
    auto cloudsAlone = [&](const Dib& screen) { return Shows(screen, left, top, clouds, covered); };
    // each wait is the check: it ends once the screen shows it, or the test runner stops the test
    display.WaitForScreen(cloudsAlone);
    display.Click(window, 100, 60);
    display.WaitForScreen([&](const Dib& screen) { return !cloudsAlone(screen); });

    display.CoverAndUncover(window, GetParam().right, GetParam().bottom);
    display.WaitForScreen(cloudsAlone);
}

INSTANTIATE_TEST_SUITE_P(Parts, Covering,
                         testing::Values(CoverCase{"Whole", kW, kH}, CoverCase{"TopLeft", 150, 90}),
                         [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

TEST(SeeThroughOnScreen, TheTaskBarNamesTheWindowByTheTitleAndItsTitleBarByTheCaption) {
    VirtualDisplay display;
    display.Start({programPath("SeeThrough")}, RunFolder());
    const std::string window = display.WaitForWindow(kCaption);
    EXPECT_EQ(display.Run({"xprop", "-id", window, "_NET_WM_ICON_NAME"}),
              "_NET_WM_ICON_NAME(UTF8_STRING) = \"Trancparency\"\n");
    EXPECT_EQ(display.Run({"xprop", "-id", window, "_NET_WM_NAME"}),
              "_NET_WM_NAME(UTF8_STRING) = \" Transparent Bitmap\"\n");
}

}  // namespace
