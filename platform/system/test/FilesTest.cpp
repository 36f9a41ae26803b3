// Whole files read within a bound: regular files up to the bound are read,
// everything else is refused at once with a message naming the file.
#include "platform/system/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "testing/WorkFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps line ends and zero bytes as they are. The stream is a temporary that closes at
// the end of the statement, so the file is complete on return.
void Write(const String& path, const String& text) { std::ofstream(path, std::ios::binary) << text; }

struct Readable {
    const char* label;
    String content;
    uint64_t maxBytes;
};
// gtest finds this by argument type and prints the label for a failed case, not the content, which
// may run to 300003 characters.
void PrintTo(const Readable& c, std::ostream* os) { *os << c.label; }

class ReadWholeFileReads : public ::testing::TestWithParam<Readable> {};

TEST_P(ReadWholeFileReads, ARegularFileUpToTheBound) {
    WorkFolder folder;
    Write("file", GetParam().content);
    const std::vector<uint8_t> bytes = ReadWholeFile("file", GetParam().maxBytes);
    EXPECT_EQ(String(bytes.begin(), bytes.end()), GetParam().content);
}

// An empty file passes a bound of 0 and 70000 bytes pass a bound of 70000, so the bound itself is
// allowed. The small case gives its length, 5, because the zero byte would otherwise end the
// string after three characters. The last case ends in different letters, so a lost or repeated
// tail would show.
INSTANTIATE_TEST_SUITE_P(Cases, ReadWholeFileReads,
                         ::testing::Values(Readable{"empty", "", 0}, Readable{"small", String("BM\n\0x", 5), 100},
                                           Readable{"at_the_bound", String(70000, 'q'), 70000},
                                           Readable{"over_many_chunks", String(300000, 'z') + "end", 1 << 20}),
                         [](const auto& info) { return String(info.param.label); });

struct Refused {
    const char* label;
    std::function<void()> make;  // makes "it" in the current folder
    uint64_t maxBytes;
    const char* reason;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.label; }

class ReadWholeFileRefuses : public ::testing::TestWithParam<Refused> {};

// Each refusal comes at once (a pipe without a writer would otherwise wait for
// ever, a device would never end) and names the file.
TEST_P(ReadWholeFileRefuses, AnythingButARegularFileWithinTheBound) {
    // The folder has to stand before make() runs, since the makers use the bare name "it".
    WorkFolder folder;
    GetParam().make();
    const String path = (folder.Path() / "it").string();
    // ThrowsMessage checks the exception's type as well as its text, so another error with the
    // same words fails.
    EXPECT_THAT([&] { ReadWholeFile(path, GetParam().maxBytes); },
                ::testing::ThrowsMessage<EFOpenError>(
                    ::testing::AllOf(HasSubstr("file \"" + path + "\": "), HasSubstr(GetParam().reason))));
}

// The device is reached through a link, so the refusal must judge what the link leads to; its
// bound of 1 << 30 leaves the kind of file, not a small limit, as the reason. A link to nothing
// fails like a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWholeFileRefuses,
    ::testing::Values(
        Refused{"missing", [] {}, 100, "Cannot open file"},
        Refused{"one_byte_over_the_bound", [] { Write("it", String(101, 'x')); }, 100,
                "it is larger than the 100 bytes allowed"},
        Refused{"empty_bound", [] { Write("it", "x"); }, 0, "larger than the 0 bytes"},
        Refused{"folder", [] { fs::create_directory("it"); }, 100, "it is a folder"},
        Refused{"named_pipe", [] { ASSERT_EQ(mkfifo("it", 0600), 0); }, 100, "it is a named pipe"},
        Refused{"link_to_an_endless_device", [] { fs::create_symlink("/dev/zero", "it"); }, 1 << 30,
                "it is a device"},
        Refused{"link_to_nothing", [] { fs::create_symlink("nowhere", "it"); }, 100, "Cannot open file"}),
    [](const auto& info) { return String(info.param.label); });

// A pipe counts as there although ReadWholeFile refuses it. A dangling link does not, because the
// link is followed and its target is missing.
TEST(FileExists, TellsAnythingButAFolderThatIsThere) {
    WorkFolder folder;
    Write("file", "x");
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_symlink("nowhere", "dangling");
    EXPECT_TRUE(FileExists("file"));
    EXPECT_TRUE(FileExists((folder.Path() / "file").string()));
    EXPECT_TRUE(FileExists("pipe"));
    EXPECT_FALSE(FileExists("folder"));
    EXPECT_FALSE(FileExists("missing"));
    EXPECT_FALSE(FileExists("dangling"));
    EXPECT_FALSE(FileExists(""));
}

TEST(ExtractFileName, DropsTheFolder) {
    EXPECT_EQ(ExtractFileName("/home/user/samples/Sound.wav"), "Sound.wav");
    EXPECT_EQ(ExtractFileName("Sound.wav"), "Sound.wav");
    // A path that ends in a slash has an empty name, not the folder's.
    EXPECT_EQ(ExtractFileName("/samples/"), "");
    EXPECT_EQ(ExtractFileName(""), "");
}

TEST(SystemReason, ReadsAsTheRestOfASentence) {
    // The first letter is small so that the reason can follow a colon.
    EXPECT_EQ(SystemReason(ENOENT), "no such file or directory");
}

}  // namespace
