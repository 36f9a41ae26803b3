// Windowed programs as a user runs them, under an X display of their own:
// each starts, closes on SIGTERM as by its close box, and exits with 0. In
// the sanitizer build this is where the display's own libraries would make
// a leak report and a failing exit code.
#include <gtest/gtest.h>
#include <signal.h>

#include "testing/ProgramRun.h"
#include "testing/VirtualDisplay.h"

namespace {
class RealDisplay : public testing::TestWithParam<const char*> {};

TEST_P(RealDisplay, TheProgramClosesWithExitCodeZeroAndNoSanitizerReport) {
    VirtualDisplay display;
    RunningProgram program(programPath(GetParam()), {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(program.WaitUntilCatches(SIGTERM)) << program.Error();
    EXPECT_EQ(program.Stop(SIGTERM), 0) << program.Error();
    EXPECT_EQ(program.Error().find("Sanitizer"), std::string::npos) << program.Error();
}

// The idle loop, worker threads, the database.
INSTANTIATE_TEST_SUITE_P(Programs, RealDisplay, testing::Values("StarBurst", "WorkerTable", "PayAbove"));
}  // namespace
