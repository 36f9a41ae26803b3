// The start-up of real processes: exit codes, the boxes they show, the window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/ProgramRun.h"

namespace {
struct StartupCase {
    const char* program;  // the row of the start-up table the probe takes
    const char* toThrow;  // what the form's constructor throws, or ""
    std::vector<std::string> lines;  // the dialogs, or the probe's line when the window showed
};

class ProbeStart : public testing::TestWithParam<StartupCase> {};

TEST_P(ProbeStart, ShowsOneBoxOrTheWindowAndExitsWithZero) {
    const StartupCase& c = GetParam();
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    setenv("PROBE_PROGRAM", c.program, 1);
    if (*c.toThrow) {
        setenv("PROBE_THROW", c.toThrow, 1);
        unsetenv("PROBE_CLOSE");
    } else {
        unsetenv("PROBE_THROW");
        setenv("PROBE_CLOSE", "1", 1);
    }
    const Transcript run = runRedirected(std::getenv("STARTUP_PROBE"), "");
    std::vector<std::string> seen = dialogLines(run.err);
    if (run.err.find("window shown=1\n") != std::string::npos) seen.push_back("window shown=1");
    EXPECT_EQ(seen, c.lines) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProbeStart,
    testing::Values(
        // untitled: the box carries the executable's name as the title
        StartupCase{"PayAbove", "exception",
                    {"dialog message-box caption=\"Startupprobe\" text=\"Cannot open the table Customer.\" "
                     "icon=stop buttons=ok"}},
        StartupCase{"TwinSprites", "exception",
                    {"dialog message-box caption=\"TwinSprites\" text=\"Cannot open the table Customer.\" "
                     "icon=stop buttons=ok"}},
        // a fallback program shows a foreign exception as an empty box
        StartupCase{"FilmStrip", "foreign",
                    {"dialog message-box caption=\"Frame Animation\" text=\"\" icon=stop buttons=ok"}},
        StartupCase{"TwinSprites", "", {"window shown=1"}}));

// Timing a start from outside: the program ends by itself once its window has
// painted, and its exit code says the start went well. A form covered by its
// panels never paints itself; its window's frame counts all the same.
class ExitAfterFirstFrame : public testing::TestWithParam<bool> {};

TEST_P(ExitAfterFirstFrame, EndsWithZeroOnceTheWindowHasPainted) {
    const bool covered = GetParam();
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    setenv("DESKLAB_EXIT_AFTER_FIRST_FRAME", "1", 1);
    setenv("PROBE_PROGRAM", "TwinSprites", 1);
    unsetenv("PROBE_THROW");
    unsetenv("PROBE_CLOSE");  // nothing else would end it
    if (covered) setenv("PROBE_COVER", "1", 1);
    const Transcript run = runRedirected(std::getenv("STARTUP_PROBE"), "");
    unsetenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
    unsetenv("PROBE_COVER");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (!covered) {
        EXPECT_NE(run.err.find("window painted\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(dialogLines(run.err), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Forms, ExitAfterFirstFrame, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Covered" : "Bare"; });
}  // namespace
