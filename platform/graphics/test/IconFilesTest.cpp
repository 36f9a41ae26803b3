// Icon files are read whole within a bound, as every file the platform reads:
// a good icon loads, a pipe or a device in its place is refused at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>

#include "platform/graphics/Icon.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "testing/WorkFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(IconFiles, AnIconFileLoads) {
    WorkFolder folder;
    QImage picture(16, 16, QImage::Format_ARGB32);
    // The three channels differ, so a reader that swaps red and blue fails the pixel check below.
    picture.fill(qRgba(200, 40, 10, 255));
    ASSERT_TRUE(picture.save("made.ico", "ico"));
    TIcon icon;
    icon.LoadFromFile("made.ico");
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 16);
    EXPECT_EQ(GraphicsNative::Image(icon).pixel(3, 5), qRgba(200, 40, 10, 255));
}

TEST(IconFiles, APipeADeviceAndAFolderAreRefusedAtOnceNamingTheFile) {
    WorkFolder folder;
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    // /dev/zero has no end, so reading it whole would not finish either.
    ASSERT_EQ(mkfifo("pipe.ico", 0600), 0);
    fs::create_symlink("/dev/zero", "zero.ico");
    fs::create_directory("folder.ico");
    for (const char* name : {"pipe.ico", "zero.ico", "folder.ico"}) {
        TIcon icon;
        EXPECT_THAT([&] { icon.LoadFromFile(name); },
                    ::testing::ThrowsMessage<EFOpenError>(HasSubstr("Cannot read file \"" + String(name) + "\": it is")));
        // The icon was new before the failed load and must still be empty after it.
        EXPECT_EQ(icon.Width(), 0) << name;
    }
}

TEST(IconFiles, AFileThatIsNoIconIsRefusedNamingIt) {
    WorkFolder folder;
    // This is an ordinary file that can be read, so the refusal comes from its contents:
    // EInvalidGraphic and not the EFOpenError of the test above.
    std::FILE* file = std::fopen("text.ico", "w");
    std::fputs("not an icon", file);
    std::fclose(file);
    TIcon icon;
    EXPECT_THAT([&] { icon.LoadFromFile("text.ico"); },
                ::testing::ThrowsMessage<EInvalidGraphic>(HasSubstr("\"text.ico\" is not a valid icon")));
}

}  // namespace
