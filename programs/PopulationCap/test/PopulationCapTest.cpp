// PopulationCap in its window, on a copy of the sample database: the memo
// shows the statement, a typed limit is bound to the parameter of a
// statement prepared once, and the boxes of an empty or unreadable limit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Query4.h"
#include "platform/forms/Application.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/SampleCopy.h"

namespace {
// Each test has its own copy of the database and a fresh form. The copy is a member, so it exists
// before SetUp creates the form and outlives the form freed in TearDown.
class PopulationCap : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form4);
        Form4->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form4);
        Form4 = nullptr;
    }

    // Enters the limit as a user would, by keyboard and mouse. The box is cleared first, so typing
    // an empty string clicks the button with nothing in it.
    static void Click(const String& typed) {
        Form4->Edit1->SetText("");
        Form4->Edit1->SetFocus();
        Application->ProcessMessages();
        TypeText(typed);
        ClickAt(Form4->Button1, 10, 10);
    }
    // The names the grid shows, top to bottom, all of them.
    static std::vector<String> ShownNames() {
        // Walks the query and not the grid, which has room for a limited number of rows. The
        // cursor is put back on the first row afterwards; a closed query gives an empty list.
        std::vector<String> names;
        TQuery* query = Form4->Query4;
        if (!query->Active()) return names;
        for (query->First(); !query->Eof(); query->Next()) names.push_back(query->FieldByName("Name")->AsString());
        query->First();
        return names;
    }
    // The same, from SQLite itself on the file.
    std::vector<String> NamesBelow(long long limit) const {
        // A separate read-only connection makes this an answer independent of the form's query.
        sqlite3* db = nullptr;
        sqlite3_open_v2(sample.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // Column 0 is read below as the name, so this relies on Name being the first column of
        // Country.
        sqlite3_prepare_v2(db, "SELECT * FROM Country WHERE Population < ?1 ORDER BY Population", -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, limit);
        std::vector<String> names;
        while (sqlite3_step(stmt) == SQLITE_ROW) names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return names;
    }
    // Returns the first column of the first row; the statement must yield a row.
    long long Scalar(const char* sql) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(sample.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const long long value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    SampleCopy sample;
};

// Building the form neither prepares nor opens the query, so the grid starts empty until the first
// click.
TEST_F(PopulationCap, TheMemoShowsTheStatementsThreeLinesAtStart) {
    ASSERT_EQ(Form4->Memo1->Lines->Count(), 3);
    EXPECT_EQ(Form4->Memo1->Text(), "SELECT * FROM Country\nWHERE Population < :Population\nORDER BY Population");
    EXPECT_TRUE(Form4->Memo1->ReadOnly());
    EXPECT_FALSE(Form4->Query4->Active());
    EXPECT_FALSE(Form4->Query4->Prepared());
    EXPECT_EQ(Form4->DBGrid1->RowsShown(), 0);
    EXPECT_TRUE(Form4->Button1->Focused());
}

struct Limit {
    String typed;
    long long limit;       // bound when it converts
    const char* refusal;   // the exception box's text; null: it converts
};

// The middle limit is the tenth smallest population, so at most nine countries lie below it and
// its own country is left out. The highest limit is one above the maximum, so it takes in every
// country. 99999999999 is made of digits but exceeds 2147483647, the largest 32-bit integer, and
// is refused like "abc".
TEST_F(PopulationCap, EachLimitListsTheCountriesBelowItOrIsRefusedAsNoInteger) {
    const long long above = Scalar("SELECT max(Population) FROM Country") + 1;
    const long long middle = Scalar("SELECT Population FROM Country ORDER BY Population LIMIT 1 OFFSET 9");
    const std::vector<Limit> cases = {
        {"0", 0, nullptr},
        {"-5", -5, nullptr},
        {std::to_string(middle), middle, nullptr},
        {std::to_string(above), above, nullptr},
        {"abc", 0, "'abc' не является целым числом."},
        {"1.5", 0, "'1.5' не является целым числом."},
        {"99999999999", 0, "'99999999999' не является целым числом."},
    };
    const String statement = Form4->Memo1->Text();
    DialogRecorder dialogs;
    for (const Limit& c : cases) {
        // Without rows from a good click first, an empty grid after a refusal would prove nothing.
        Click("1000000000");  // rows on the screen first
        ASSERT_GT(Form4->DBGrid1->RowsShown(), 0);
        dialogs.Clear();
        Click(c.typed);
        if (!c.refusal) {
            EXPECT_TRUE(dialogs.Dialogs().empty()) << c.typed;
            EXPECT_TRUE(Form4->Query4->Active()) << c.typed;
            EXPECT_EQ(ShownNames(), NamesBelow(c.limit)) << c.typed;
            // The grid can't show more rows than fit in it, so the expected count is the smaller
            // of the two.
            EXPECT_EQ(Form4->DBGrid1->RowsShown(),
                      std::min<int>(static_cast<int>(NamesBelow(c.limit).size()), Form4->DBGrid1->VisibleRowCount()));
        } else {
            ASSERT_EQ(dialogs.Dialogs().size(), 1u) << c.typed;
            EXPECT_EQ(dialogs.Texts()[0], c.refusal);
            // The caption is the application's title, not " SQL Error": a failed conversion is no
            // engine error and passes the click handler's catch.
            EXPECT_EQ(dialogs.Dialogs()[0].Caption, Application->Title());
            EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
            EXPECT_FALSE(Form4->Query4->Active()) << c.typed;  // closed before the conversion
            EXPECT_EQ(Form4->DBGrid1->RowsShown(), 0) << c.typed;
        }
        // The limit goes into the parameter, never into the text, so the statement keeps its three
        // lines after any number of clicks.
        EXPECT_EQ(Form4->Memo1->Text(), statement);
        EXPECT_EQ(Form4->Query4->SQL->Count(), 3);
    }
    // Checks the cases themselves: the highest limit really covers the whole table, and 0 really
    // covers nothing.
    EXPECT_EQ(NamesBelow(above).size(), static_cast<size_t>(Scalar("SELECT count(*) FROM Country")));
    EXPECT_TRUE(NamesBelow(0).empty());
}

// The empty box is refused before the query is closed, so the query stays open with the same rows.
TEST_F(PopulationCap, AnEmptyBoxAfterAGoodResultKeepsTheRows) {
    Click("50000000");
    const std::vector<String> shown = ShownNames();
    ASSERT_FALSE(shown.empty());
    DialogRecorder dialogs;
    Click("");
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Введите параметр");
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, " Ошибка");
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK);
    EXPECT_TRUE(Form4->Query4->Active());
    EXPECT_EQ(ShownNames(), shown);
}

// The refused "abc" closes the query but must not undo its preparation; the click after it still
// has to give the right rows.
TEST_F(PopulationCap, TheStatementIsPreparedOnceForEveryClick) {
    DialogRecorder dialogs;
    Click("1000000");
    ASSERT_TRUE(Form4->Query4->Prepared());
    for (const char* typed : {"20000000", "abc", "300000000"}) {
        Click(typed);
        EXPECT_TRUE(Form4->Query4->Prepared()) << typed;
    }
    EXPECT_EQ(ShownNames(), NamesBelow(300000000));
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);  // "abc" only
}

// The table is dropped through a second connection after the form is up, so the failure first
// appears at the click.
TEST_F(PopulationCap, ATableTheEngineCannotReadIsShownByTheSqlErrorDisplay) {
    sqlite3* db = nullptr;
    sqlite3_open(sample.Path().c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE Country", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    DialogRecorder dialogs;
    Click("1000");
    // One failure may bring more than one box. The first must name the table, and each must carry
    // the SQL caption.
    ASSERT_GE(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Таблица не найдена: Country");
    for (const TDialogRequest& box : dialogs.Dialogs()) {
        EXPECT_EQ(box.Caption, " SQL Error");
        EXPECT_EQ(box.Flags, MB_OK);
    }
    EXPECT_FALSE(Form4->Query4->Active());
}
}  // namespace
