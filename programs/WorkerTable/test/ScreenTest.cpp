// WorkerTable on a real screen with a window manager: a window moved over it
// and away is repainted by its surfaces alone, though Qt's own widgets (the
// button) share the window with them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/graphics/PixelOps.h"
#include "testing/ProgramRun.h"
#include "testing/VirtualDisplay.h"

namespace {

const char* const kCaption = " WorkerTable -- Простое  многопоточное  приложение";

TEST(WorkerTableScreen, AWindowMovedOverItAndAwayLeavesItRunningAndRepainted) {
    VirtualDisplay display;
    const std::filesystem::path folder = std::filesystem::path(std::getenv("DESKLAB_RUN_DIR")) / "WorkerTable";
    const pid_t program = display.Start({programPath("WorkerTable")}, folder);
    const std::string window = display.WaitForWindow(kCaption);
    const auto [left, top] = display.ClientOrigin(window);
    // a cell of the grid, yellow
    auto gridShown = [&](const Dib& screen) {
        return pixels::ToColor(screen, pixels::Get(screen, left + 30, top + 60)) == RGB(255, 255, 0);
    };
    display.WaitForScreen(gridShown);

    display.CoverAndUncover(window, 200, 150);
    display.WaitForScreen(gridShown);
    EXPECT_EQ(waitpid(program, nullptr, WNOHANG), 0) << "the program ended";
}

}  // namespace
