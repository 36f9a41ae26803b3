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
}  // namespace
