// The About box's link on a real display, where the desktop opens
// addresses: a click starts the opener found on the PATH (here a stand-in
// that writes its argument into a pipe) with the address of the setting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ViewAbout.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/EnvironmentValue.h"
#include "testing/Mouse.h"
#include "testing/WorkFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AboutLink, AClickRunsTheDesktopsOpenerWithTheAddressOfTheSetting) {
    WorkFolder folder("mdigallery-link");
    fs::create_directories(folder.Path() / "config" / "desklab");
    std::ofstream(folder.Path() / "config" / "desklab" / "MdiGallery.conf")
        << "# the About box's link\naddress = https://example.net/gallery\n";
    const fs::path bin = folder.Path() / "bin", pipe = folder.Path() / "opened";
    fs::create_directory(bin);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$*\" > '" << pipe.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    EnvironmentValue config("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    EnvironmentValue path("PATH", bin.string() + ":" + std::getenv("PATH"));
    EnvironmentValue browser("BROWSER", nullptr);
    EnvironmentValue desktop("XDG_CURRENT_DESKTOP", nullptr);

    Application->CreateForm(AboutBox);
    EXPECT_EQ(AboutBox->HyperLink->Caption(), "https://example.net/gallery");
    AboutBox->Show();
    Application->ProcessMessages();
    const TRect link = AboutBox->HyperLink->BoundsRect();
    Click(FormsNative::Handle(*AboutBox->GroupBox1), QPoint(link.Left + 5, link.Top + 6));
    std::ifstream opened(pipe);  // waits for the opener to start
    std::string line;
    std::getline(opened, line);
    EXPECT_EQ(line, "https://example.net/gallery");
    Free(AboutBox);
    AboutBox = nullptr;
}

}  // namespace
