// Our reader of AVI headers, on the generated video, on a copy whose
// compression no decoder knows, and on what is no AVI or is cut short.
#include <gtest/gtest.h>

#include "mediagen/AviFile.h"
#include "platform/shell/AviHeader.h"
#include "platform/shell/test/MediaFixture.h"

namespace {
TEST(AviHeader, TheGeneratedVideoIsUncompressedAtItsSizeAndRate) {
    const std::optional<AviVideo> video = ReadAviVideo(Sample("Ball.avi").string());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->fourCC, "DIB ");
    EXPECT_EQ(video->width, kAviWidth);
    EXPECT_EQ(video->height, kAviHeight);
    EXPECT_EQ(video->microsecondsPerFrame, 1000000 / kAviFramesPerSecond);
}

TEST(AviHeader, TheFormatsCodeNamesTheCompression) {
    TempFolder folder("avi");
    std::vector<char> avi = BytesOf(Sample("Ball.avi"));
    // Built from the whole range, so the zero bytes of the file do not end the search.
    const std::string text(avi.begin(), avi.end());
    const size_t format = text.find("strf");
    // The chunk's name and size take 8 bytes; in the format after them, size, width, height,
    // planes and bit count take 16 more, and the compression follows. Only this copy of the code
    // is changed, so the reader has to report the one in the format.
    std::copy_n("MJPG", 4, avi.begin() + std::ptrdiff_t(format + 8 + 16));
    WriteBytes(folder / "coded.avi", avi);
    const std::optional<AviVideo> video = ReadAviVideo((folder / "coded.avi").string());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->fourCC, "MJPG");
}

TEST(AviHeader, WhatIsNoAviOrIsCutShortHasNoVideo) {
    TempFolder folder("avi");
    const std::vector<char> avi = BytesOf(Sample("Ball.avi"));
    const std::string text(avi.begin(), avi.end());
    // The cut file ends 12 bytes after the start of "strf": the chunk's name and size and 4 bytes
    // of the format, well short of the compression. The header file keeps just the RIFF name, size
    // and form type.
    const struct {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"sound.avi", BytesOf(Sample("Melody.wav"))},
        {"empty.avi", {}},
        {"cut.avi", {avi.begin(), avi.begin() + std::ptrdiff_t(text.find("strf") + 12)}},
        {"header.avi", {avi.begin(), avi.begin() + 12}},
    };
    for (const auto& c : cases) {
        WriteBytes(folder / c.name, c.bytes);
        EXPECT_FALSE(ReadAviVideo((folder / c.name).string())) << c.name;
    }
    // Never written: a file that cannot be read gives no video either, rather than an exception.
    EXPECT_FALSE(ReadAviVideo((folder / "absent.avi").string()));
}
}  // namespace
