// MdiGallery's start as a user meets it: it paints its frame and ends with
// 0 after its first frame; a settings file it cannot read shows the exception
// box at start, and the program ends with 0 and no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/EnvironmentValue.h"
#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"

namespace {
namespace fs = std::filesystem;

class MdiGalleryStart : public testing::Test {
protected:
    WorkFolder folder_{"mdigallery-start"};
    EnvironmentValue config_{"XDG_CONFIG_HOME", (folder_.Path() / "config").string()};
    EnvironmentValue dialogs_{"DESKLAB_DIALOGS", "stderr"};
};

TEST_F(MdiGalleryStart, ShowsItsFrameWithoutAnyBox) {
    EnvironmentValue firstFrame("DESKLAB_EXIT_AFTER_FIRST_FRAME", "1");
    const Transcript run = runRedirected(programPath("MdiGallery"), "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(dialogLines(run.err).empty()) << run.err;
}

TEST_F(MdiGalleryStart, RefusesASettingsFileWithALineThatIsNoSetting) {
    fs::create_directories(folder_.Path() / "config" / "desklab");
    std::ofstream(folder_.Path() / "config" / "desklab" / "MdiGallery.conf") << "https://example.net/\n";
    const std::string file = (folder_.Path() / "config" / "desklab" / "MdiGallery.conf").string();
    const Transcript run = runRedirected(programPath("MdiGallery"), "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dialogLines(run.err),
              std::vector<std::string>{"dialog message-box caption=\"Mdigallery\" text=\"Settings file \\\"" + file +
                                       "\\\", line 1: not a \\\"key = value\\\" line.\" icon=stop buttons=ok"});
}

}  // namespace
