// Excerpts of outside text for messages: short, printable, the rest escaped.
#include <gtest/gtest.h>

#include "platform/data/Excerpt.h"

namespace {
// String(40, 'x') can repeat one byte, but "ж" takes two bytes in UTF-8, so longer pieces are
// joined here.
String Repeated(const String& piece, int times) {
    String out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// what labels a failing case; quoted includes the surrounding quotes.
struct ExcerptCase {
    const char* what;
    String text;
    String quoted;
};

TEST(Excerpt, KeepsWhatPrintsEscapesTheRestAndStopsShort) {
    // Literals such as "\xff\xfe" "a" are split because a hex escape would swallow the following a
    // as another digit. The limit counts letters, not bytes: 45 ж are cut to 40, which is 80
    // bytes. The ellipsis appears when something was dropped, so 40 x stay bare and 41 do not.
    const std::vector<ExcerptCase> cases = {
        {"plain", "TESTDB test.db", "\"TESTDB test.db\""},
        {"empty", "", "\"\""},
        {"letters of another script", "Путь = база.db", "\"Путь = база.db\""},
        {"controls", "a\tb\x1b[2Jc\x7f", "\"a\\x09b\\x1B[2Jc\\x7F\""},
        {"a backslash", "C:\\data", "\"C:\\\\data\""},
        {"invalid bytes", "\xff\xfe" "a", "\"\\xFF\\xFEa\""},
        {"a sequence cut short", "a\xd0", "\"a\\xD0\""},
        {"an overlong slash", "\xc0\xaf", "\"\\xC0\\xAF\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\xED\\xA0\\x80\""},
        {"a C1 control", "\xc2\x85", "\"\\xC2\\x85\""},
        {"a direction override", "ab\xe2\x80\xae" "cd", "\"ab\\xE2\\x80\\xAEcd\""},
        {"a line separator", "\xe2\x80\xa8", "\"\\xE2\\x80\\xA8\""},
        {"exactly forty", String(40, 'x'), "\"" + String(40, 'x') + "\""},
        {"longer", String(41, 'x'), "\"" + String(40, 'x') + "…\""},
        {"longer in another script", Repeated("ж", 45), "\"" + Repeated("ж", 40) + "…\""},
    };
    for (const ExcerptCase& c : cases) EXPECT_EQ(QuotedExcerpt(c.text), c.quoted) << c.what;
    // A limit given by the caller replaces the default of 40.
    EXPECT_EQ(QuotedExcerpt("abcdef", 3), "\"abc…\"");
}
}  // namespace
