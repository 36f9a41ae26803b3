// IconRoster's start as a user meets it: with a file missing or damaged the
// exception box shows at start, and the program ends with 0 and no window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"

namespace {
namespace fs = std::filesystem;

struct BrokenStart {
    const char* name;
    std::vector<std::string> files;  // copied from the run folder
    std::string names;               // the names file written, or none when empty
    std::string damagedIcon;         // an icon file written with text in it
    std::string text;                // what the box says
};

class IconRosterStart : public testing::TestWithParam<BrokenStart> {};

TEST_P(IconRosterStart, ShowsTheExceptionBoxAndEndsWithoutAWindow) {
    WorkFolder folder("iconroster-start");
    const BrokenStart& c = GetParam();
    const fs::path run = fs::path(std::getenv("DESKLAB_RUN_DIR")) / "IconRoster";
    for (const std::string& f : c.files) fs::copy_file(run / f, f);
    if (!c.names.empty()) std::ofstream("Names.txt") << c.names;
    if (!c.damagedIcon.empty()) std::ofstream(c.damagedIcon) << "not an icon at all";
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    const Transcript run_ = runRedirected(programPath("IconRoster"), "");
    EXPECT_EQ(run_.exitCode, 0);
    EXPECT_EQ(dialogLines(run_.err),
              std::vector<std::string>{"dialog message-box caption=\"Iconroster\" text=\"" + c.text +
                                       "\" icon=stop buttons=ok"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, IconRosterStart,
    testing::Values(
        BrokenStart{"NoNamesFile", {"Murka.ico"}, "", "",
                    "Cannot open file \\\"Names.txt\\\": no such file or directory."},
        BrokenStart{"MissingIcon", {"Murka.ico"}, "Murka.cat\nNemo.fsh\n", "",
                    "Cannot open file \\\"Nemo.ico\\\": no such file or directory."},
        BrokenStart{"NotAnIcon", {"Murka.ico"}, "Murka.cat\nNemo.fsh\n", "Nemo.ico",
                    "\\\"Nemo.ico\\\" is not a valid icon: it is not an icon file."},
        BrokenStart{"NoExtension", {"Murka.ico"}, "Murka.cat\nNemo\n", "",
                    "Строка 2 файла Names.txt (\\\"Nemo\\\") не оканчивается расширением из трех символов после "
                    "точки."}),
    [](const testing::TestParamInfo<BrokenStart>& info) { return std::string(info.param.name); });
}  // namespace
