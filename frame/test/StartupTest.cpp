// The start-up of real processes: exit codes, the boxes they show, the window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "people/testing/ProgramRun.h"

namespace {
// What the probe and the dialog seam wrote, without the window system's chatter.
std::string OwnLines(const std::string& err) {
    std::string kept;
    size_t start = 0;
    while (start < err.size()) {
        const size_t end = err.find('\n', start);
        const std::string line = err.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        if (line.rfind("dialog ", 0) == 0 || line.rfind("window ", 0) == 0) kept += line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return kept;
}

struct StartupCase {
    const char* program;  // the row of the start-up table the probe takes
    const char* toThrow;  // what the form's constructor throws, or ""
    const char* stderrText;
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
    EXPECT_EQ(OwnLines(run.err), c.stderrText);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProbeStart,
    testing::Values(
        // untitled: the box carries the executable's name as the title
        StartupCase{"PayAbove", "exception",
                    "dialog message-box caption=\"Startupprobe\" text=\"Cannot open the table Customer.\" "
                    "icon=stop buttons=ok\n"},
        StartupCase{"TwinSprites", "exception",
                    "dialog message-box caption=\"TwinSprites\" text=\"Cannot open the table Customer.\" "
                    "icon=stop buttons=ok\n"},
        // a fallback program shows a foreign exception as an empty box
        StartupCase{"FilmStrip", "foreign",
                    "dialog message-box caption=\"Frame Animation\" text=\"\" icon=stop buttons=ok\n"},
        StartupCase{"TwinSprites", "", "window shown=1\n"}));
}  // namespace
