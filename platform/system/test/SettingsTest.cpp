// Settings files in the user's configuration folder: where they lie, how
// their lines read, and what a missing or malformed file gives.
#include "platform/system/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/EnvironmentValue.h"
#include "testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Points XDG_CONFIG_HOME at a fresh temporary folder for each test, so the settings of whoever
// runs the tests play no part.
class Settings : public testing::Test {
protected:
    void Write(const String& text) {
        // create_directories accepts folders that are already there. A test that never calls Write
        // has no desklab folder at all.
        fs::create_directories(config_ / "desklab");
        std::ofstream(config_ / "desklab" / "Viewer.conf", std::ios::binary) << text;
    }

    // Must be declared before home_, whose initializer reads its path; members are built in the
    // order of declaration.
    TempFolder config_{"settings"};
    EnvironmentValue home_{"XDG_CONFIG_HOME", config_.Path().c_str()};
};

TEST_F(Settings, LieInTheDesklabFolderOfTheConfigurationHome) {
    EXPECT_EQ(ConfigFolder(), (config_.Path() / "desklab").string());
    EnvironmentValue noConfig("XDG_CONFIG_HOME", nullptr);
    EnvironmentValue home("HOME", "/home/someone");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/desklab");
    // An empty variable counts as none, so the folder again comes from HOME.
    EnvironmentValue emptyConfig("XDG_CONFIG_HOME", "");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/desklab");
}

TEST(SettingLines, SkipBlanksAndCommentsAndTrimKeysAndValues) {
    const std::vector<TSettingLine> lines =
        SettingLines("# a comment\n\n  address =  https://example.org/a=b  \r\n; another\nbroken\n = no key\nkey =\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Number, 3);
    EXPECT_EQ(lines[0].Key, "address");
    // The line is split at its first equals sign, so the one inside the address survives; the
    // carriage return is trimmed with the blanks.
    EXPECT_EQ(lines[0].Value, "https://example.org/a=b");
    EXPECT_TRUE(lines[0].Valid());
    EXPECT_EQ(lines[1].Number, 5);
    EXPECT_FALSE(lines[1].Valid());
    EXPECT_EQ(lines[2].Value, "no key");
    EXPECT_FALSE(lines[2].Valid());
    EXPECT_EQ(lines[3].Key, "key");
    // A key with an empty value is as malformed as a value without a key.
    EXPECT_FALSE(lines[3].Valid());
}

TEST_F(Settings, GiveTheFallbackWithoutAFileOrWithoutTheKey) {
    EXPECT_EQ(ReadSetting("Viewer", "address", "https://example.org/"), "https://example.org/");
    Write("colour = red\n");
    EXPECT_EQ(ReadSetting("Viewer", "address", "https://example.org/"), "https://example.org/");
}

TEST_F(Settings, GiveTheLastValueOfTheKeyInAnyCase) {
    Write("Address = https://first.example/\n# address = https://commented.example/\nADDRESS = https://last.example/\n");
    EXPECT_EQ(ReadSetting("Viewer", "address", "https://example.org/"), "https://last.example/");
}

TEST_F(Settings, RefuseAMalformedLineNamingTheFileAndTheLine) {
    // The wanted key stands in a good line before the bad one, yet the whole file is refused.
    Write("address = https://example.net/\nthis is no setting\n");
    const String file = (config_.Path() / "desklab" / "Viewer.conf").string();
    EXPECT_THAT([] { ReadSetting("Viewer", "address", "x"); },
                ::testing::ThrowsMessage<EFOpenError>(
                    ::testing::AllOf(HasSubstr("\"" + file + "\""), HasSubstr("line 2"), HasSubstr("key = value"))));
}

TEST_F(Settings, RefuseAFileThatIsThereButCannotBeRead) {
    // One long comment line holds nothing malformed, so only the size can cause the refusal: the
    // reader's bound lies below 70000 bytes.
    Write(String(70000, '#'));
    EXPECT_THAT([] { ReadSetting("Viewer", "address", "x"); },
                ::testing::ThrowsMessage<EFOpenError>(HasSubstr("Viewer.conf")));
}

TEST_F(Settings, TakeSomethingElseThanAFileForNoFile) {
    // A folder under the file's name gives the fallback, not an error.
    fs::create_directories(config_ / "desklab" / "Viewer.conf");
    EXPECT_EQ(ReadSetting("Viewer", "address", "https://example.org/"), "https://example.org/");
}

}  // namespace
