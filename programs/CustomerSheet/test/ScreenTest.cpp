// CustomerSheet on a real screen with a window manager: the window shows the
// report's design, survives a window moved over it and away, and its
// "Просмотр" button opens the preview window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/graphics/PixelOps.h"
#include "testing/ProgramRun.h"
#include "testing/VirtualDisplay.h"

namespace {

const char* const kCaption = " CustomerSheet -- Отчет по таблице Заказчики";
const char* const kPreviewCaption = "Просмотр: Отчет по Заказчикам";
constexpr int kReportWidth = 485, kReportHeight = 132;

std::filesystem::path RunFolder() { return std::filesystem::path(std::getenv("DESKLAB_RUN_DIR")) / "CustomerSheet"; }

// The title's navy ink within the report component at (left, top) of the screen.
bool ShowsTheTitle(const Dib& screen, int left, int top) {
    int navy = 0;
    for (int y = 0; y < kReportHeight; ++y)
        for (int x = 0; x < kReportWidth; ++x) {
            const TColor c = pixels::ToColor(screen, pixels::Get(screen, left + x, top + y));
            navy += GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) > 90;
        }
    return navy > 100;
}

TEST(CustomerSheetOnScreen, TheDesignShowsAndSurvivesBeingCoveredAndThePreviewOpens) {
    VirtualDisplay display;
    display.Start({programPath("CustomerSheet")}, RunFolder());
    const std::string window = display.WaitForWindow(kCaption);
    const auto [left, top] = display.ClientOrigin(window);
    auto title = [&](const Dib& screen) { return ShowsTheTitle(screen, left, top); };
    display.WaitForScreen(title);

    display.CoverAndUncover(window, 606, 213);
    display.WaitForScreen(title);

    display.Click(window, 24 + 44, 176 + 12);
    EXPECT_FALSE(display.WaitForWindow(kPreviewCaption).empty());
}

}  // namespace
