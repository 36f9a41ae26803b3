// Opening an address through the desktop: the opener found on the PATH is
// started with the address, and an opener that cannot be found is not
// reported to the program.
#include "platform/shell/OpenDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/forms/Dialogs.h"
#include "testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The first line a stand-in opener writes into the pipe; opening the pipe
// waits for the opener to start.
std::string ReadRecord(const fs::path& pipe) {
    std::ifstream in(pipe);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(OpenDocument, StartsTheDesktopsOpenerWithTheAddressAndReportsNothingWithoutOne) {
    TempFolder folder("opener");
    int dialogs = 0;
    SetDialogResponder([&](const TDialogRequest& request) {
        ++dialogs;
        return TDialogAnswer(DefaultAnswer(request));
    });
    const String oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // no other opener than the one on the PATH
    unsetenv("BROWSER");
    unsetenv("XDG_CURRENT_DESKTOP");

    // no opener anywhere: the call returns and nothing is shown
    setenv("PATH", (folder / "empty").c_str(), 1);
    OpenDocument("https://example.org/");
    EXPECT_EQ(dialogs, 0);

    const fs::path bin = folder / "bin";
    const fs::path pipe = folder / "record";
    fs::create_directory(bin);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$*\" > '" << pipe.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    OpenDocument("https://example.org/gallery?page=2");
    EXPECT_EQ(ReadRecord(pipe), "https://example.org/gallery?page=2");
    EXPECT_EQ(dialogs, 0);
    setenv("PATH", oldPath.c_str(), 1);
    SetDialogResponder(nullptr);
}

}  // namespace
