// Case folding: the SQL spelling of the folding gives what FoldCase gives,
// for every character, in SQLite itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "platform/data/CaseFold.h"

namespace {
// One value of an expression over ?1, or nothing for null.
std::optional<String> FoldedBySqlite(sqlite3* db, const std::optional<String>& text) {
    sqlite3_stmt* stmt = nullptr;
    const String sql = "SELECT " + FoldCaseSql("?1");
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (text) sqlite3_bind_text(stmt, 1, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    std::optional<String> folded;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        folded = String(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    return folded;
}

class InMemory : public testing::Test {
protected:
    void SetUp() override { sqlite3_open(":memory:", &db); }
    void TearDown() override { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

TEST(CaseFold, LatinAndCyrillicCapitalsFoldAndNothingElse) {
    EXPECT_EQ(FoldCase("ÀÉÞ×ÑSTRAßE"), "àéþ×ñstraße");
    EXPECT_EQ(FoldCase("ЁЛКА ЀЏ АЯ"), "ёлка ѐџ ая");
    EXPECT_EQ(FoldCase("ΣĀŸ"), "ΣĀŸ");  // beyond Latin-1 and Russian: left as written
    EXPECT_TRUE(SameTextFolded("Ёжиков", "ЁЖИКОВ"));
    EXPECT_TRUE(StartsWithFolded("Élodie", "éL"));
}

// The comparisons step through both texts without folding copies: they must
// answer as the folded copies compared would, broken UTF-8 and ends included.
TEST(CaseFold, ComparisonsAnswerAsTheFoldedTextsCompared) {
    const char* const texts[] = {"",       "a",      "A",           "ab",         "AB",  "Ёж",   "ёЖи",
                                 "ЁЖИКОВ", "ёжиков", "ёжиков ",     "Élodie",     "éL",  "É",    "\xC3",
                                 "\xC3\xA9", "ã",    "x\xC3",       "x\xD0\x81y", "×",   "\xF0\x9F\x98\x80", "\xF0"};
    for (const String a : texts)
        for (const String b : texts) {
            const String fa = FoldCase(a), fb = FoldCase(b);
            EXPECT_EQ(SameTextFolded(a, b), fa == fb) << '"' << a << "\" \"" << b << '"';
            EXPECT_EQ(StartsWithFolded(a, b), fa.compare(0, fb.size(), fb) == 0) << '"' << a << "\" \"" << b << '"';
        }
    EXPECT_FALSE(SameTextFolded("Ёжиков", "ЁЖИК"));
    EXPECT_TRUE(StartsWithFolded("Ёжиков", "ЁЖИК"));
    EXPECT_FALSE(StartsWithFolded("ЁЖИК", "Ёжиков"));
}

TEST_F(InMemory, TheSqlSpellingFoldsEveryCharacterAsFoldCaseDoes) {
    // Every character of the basic plane but the surrogates, each on its own
    // row: the characters whose folding differs.
    const String sql = "WITH RECURSIVE cp(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM cp WHERE n < 65535)"
                       " SELECT char(n), " + FoldCaseSql("char(n)") + " FROM cp WHERE n NOT BETWEEN 55296 AND 57343";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    int rows = 0;
    std::vector<String> differing;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        const String c = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const String folded = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (folded != FoldCase(c)) differing.push_back(c);
    }
    sqlite3_finalize(stmt);
    EXPECT_EQ(rows, 65535 - 2048);
    EXPECT_EQ(differing, std::vector<String>{});
}

TEST_F(InMemory, TheSqlSpellingKeepsTextWholeAndNullNull) {
    for (const char* text : {"Ёлкин ÇA Σ", "", "O'Neil; -- x", "straße ×", "ABC abc 123"})
        EXPECT_EQ(FoldedBySqlite(db, String(text)), FoldCase(text)) << text;
    EXPECT_EQ(FoldedBySqlite(db, std::nullopt), std::nullopt);
}
}  // namespace
