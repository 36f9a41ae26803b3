// The single-byte code pages: every byte to its character and back.
#include <gtest/gtest.h>

#include "platform/system/CodePages.h"

namespace {

TEST(CodePages, CyrillicBytesReadAsTheirLetters) {
    // The literal breaks off before the 5 because a hex escape takes in every hex digit that
    // follows: \xB95 would be one escape, not № and a 5.
    EXPECT_EQ(CodePageToUtf8("\xCF\xE5\xE9\xE7\xE0\xE6 \xA8\xB8 \xB9" "5", kCyrillicCodePage), "Пейзаж Ёё №5");
    EXPECT_EQ(CodePageToUtf8("\xC0\xDF\xE0\xFF", kCyrillicCodePage), "АЯая");
    // The page has no character for 0x98, so it reads as the replacement character.
    EXPECT_EQ(CodePageToUtf8("\x98", kCyrillicCodePage), "\uFFFD");
}

TEST(CodePages, WesternBytesReadAsLatinLettersAndTheirNeighbours) {
    EXPECT_EQ(CodePageToUtf8("caf\xE9 \x80 \x9F", kWesternCodePage), "café € Ÿ");
    EXPECT_EQ(CodePageToUtf8("\x81", kWesternCodePage), "\uFFFD");
    EXPECT_EQ(CodePageToUtf8("\xE9", 437), "é") << "other pages are read as the Western one";
}

TEST(CodePages, EveryDefinedByteSurvivesTheWayBack) {
    for (const int page : {kCyrillicCodePage, kWesternCodePage})
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, char(b));
            const String text = CodePageToUtf8(byte, page);
            // Undefined bytes all read as that same character, which cannot tell them apart, so
            // they are left out of the way back.
            if (text == "\uFFFD") continue;
            EXPECT_EQ(Utf8ToCodePage(text, page), byte) << "page " << page << " byte " << b;
        }
}

TEST(CodePages, CharactersThePageLacksBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCodePage("Жé", kWesternCodePage), "?\xE9");
    EXPECT_EQ(Utf8ToCodePage("Жé", kCyrillicCodePage), "\xC6?");
    // 0xFF gives one mark, the cut-off sequence E2 82 gives two.
    EXPECT_EQ(Utf8ToCodePage("a\xFF" "b\xE2\x82", kWesternCodePage), "a?b??") << "malformed bytes, one by one";
}

}  // namespace
