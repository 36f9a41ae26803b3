// ColorKeyBlit on a real screen with a window manager: it has no paint
// handler, so a window moved over it and away blanks what lay under it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/Colors.h"
#include "platform/graphics/PixelOps.h"
#include "testing/ProgramRun.h"
#include "testing/VirtualDisplay.h"

namespace {

const char* const kCaption = " Transparent DIB ";
constexpr int kW = 449, kH = 206;

struct CoverCase {
    const char* name;
    int right, bottom;  // the part of the client area covered, from its corner
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Covering : public testing::TestWithParam<CoverCase> {};

TEST_P(Covering, AWindowMovedOverItAndAwayBlanksWhereItLay) {
    VirtualDisplay display;
    display.Start({programPath("ColorKeyBlit")}, std::string(std::getenv("DESKLAB_RUN_DIR")) + "/ColorKeyBlit");
    const std::string window = display.WaitForWindow(kCaption);
    const auto [left, top] = display.ClientOrigin(window);
    const CoverCase& c = GetParam();
    auto blank = [&](const Dib& screen) {
        for (int y = 0; y < c.bottom; ++y)
            for (int x = 0; x < c.right; ++x)
                if (pixels::ToColor(screen, pixels::Get(screen, left + x, top + y)) != ColorToRGB(clBtnFace))
                    return false;
        return true;
    };
    // each wait is the check: it ends once the screen shows it, or the test runner stops the test
    display.WaitForScreen(blank);
    display.Click(window, 100, 60);
    display.WaitForScreen([&](const Dib& screen) { return !blank(screen); });
    display.CoverAndUncover(window, c.right, c.bottom);
    display.WaitForScreen(blank);
}

INSTANTIATE_TEST_SUITE_P(Parts, Covering, testing::Values(CoverCase{"Whole", kW, kH}, CoverCase{"TopLeft", 150, 90}),
                         [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace
