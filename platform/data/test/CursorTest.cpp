// Data sets as cursors: rows read only as far as asked, a count that is
// always right, moves, bookmarks and locate.
#include <gtest/gtest.h>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Moves table and query cursors over a SQLite fixture and checks where they stand, what they count
// and how many rows they have fetched. The tests on large sets fill employee with a recursive
// insert, then hold RowsRead to bounds in blocks of 256 and compare fields with values worked out
// from the record number or asked of the database. The small ones use the fixture's seven
// employees, which in key order are 2, 4, 5, 8, 9, 11 and 12. The alias and the table name or SQL
// text have to be set before Open.
void OpenEmployees(TTable& table) {
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "employee.db";
    table.Open();
}

TEST(Cursor, AMillionRowQueryReadsOnlyWhatIsAskedAndStillCountsRight) {
    TestDatabase db;
    // Salary is 0 at the eleven multiples of 90000 up to 990000, and the query leaves those out.
    // It yields 999989 of these rows and the fixture's six paid ones, 999995 in all.
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)"
            " INSERT INTO employee (EmpNo, LastName, Salary) SELECT 100 + i, 'Name' || i, i % 90000 FROM n;");
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT * FROM Employee WHERE Salary>0");
    query.Open();
    EXPECT_LE(query.RowsRead(), 1);
    for (int i = 0; i < 30; ++i) query.Next();
    EXPECT_EQ(query.RecNo(), 31);
    // Row 31 is reached, with room for one row read ahead.
    EXPECT_LE(query.RowsRead(), 32);
    const long long expected = db.Scalar("SELECT count(*) FROM employee WHERE Salary > 0");
    EXPECT_EQ(query.RecordCount(), expected);
    EXPECT_LE(query.RowsRead(), 32);  // counting read no rows into the cursor
    EXPECT_TRUE(query.RecordCountKnown());

    // The last rows, and any row far back, are read on their own.
    query.Last();
    EXPECT_EQ(query.RecNo(), expected);
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.FieldByName("EmpNo")->AsInteger(), 1000100);
    query.Prior();
    EXPECT_EQ(query.FieldByName("EmpNo")->AsInteger(), 1000099);
    // Record numbers start at 1 and OFFSET at 0, so record 500000 is the row at offset 499999.
    query.SetRecNo(500000);
    EXPECT_EQ(query.FieldByName("EmpNo")->AsInteger(),
              db.Scalar("SELECT EmpNo FROM employee WHERE Salary > 0 LIMIT 1 OFFSET 499999"));
    // The end and the middle may cost one block of 256 each on top of the first 32 rows: 544 at
    // most, however far apart they lie.
    EXPECT_LE(query.RowsRead(), 32 + 2 * 256);
    // Reading on from the start still meets the same rows.
    query.First();
    // Forty steps from record 1 lead to record 41, past the 32 rows read at first. The jumps in
    // between must not have disturbed where that reading goes on.
    for (int i = 0; i < 40; ++i) query.Next();
    EXPECT_EQ(query.FieldByName("EmpNo")->AsInteger(),
              db.Scalar("SELECT EmpNo FROM employee WHERE Salary > 0 LIMIT 1 OFFSET 40"));
}

TEST(Cursor, WalkingBackFromTheEndAndJumpingAboutHoldOnlyAFewBlocksOfRows) {
    TestDatabase db;
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
            " INSERT INTO employee (EmpNo, LastName, Salary) SELECT 100 + i, 'Name' || i, i FROM n;");
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT EmpNo FROM Employee WHERE Salary>0 ORDER BY EmpNo");
    query.Open();
    const int count = query.RecordCount();
    ASSERT_EQ(count, 5006);
    query.Last();
    for (int back = 1; back <= 700; ++back) {
        query.Prior();
        // The last EmpNo is 5100 and the added numbers have no gaps, so each step back lowers it
        // by one. ASSERT stops at the first wrong row instead of reporting hundreds.
        ASSERT_EQ(query.FieldByName("EmpNo")->AsInteger(), 5100 - back) << back;
    }
    EXPECT_LE(query.RowsRead(), 5 * 256);  // a few blocks, never one per step
    // 41 jumps spread over 3880 rows. Keeping a block for each stretch visited would come to about
    // fifteen blocks, well over the five allowed below.
    for (int recNo = 4900; recNo > 1000; recNo -= 97) {
        query.SetRecNo(recNo);
        ASSERT_EQ(query.FieldByName("EmpNo")->AsInteger(), recNo + 94) << recNo;  // six rows below 100
    }
    EXPECT_LE(query.RowsRead(), 5 * 256);
}

// Row `recNo` of the employees paid above nothing, in EmpNo order, once
// rows 101, 102, ... have been added: the fixture's own six first.
String PaidRow(int recNo) {
    // EmpNo 9, Fonseca, is left out: that salary is 0, and the query asks for more than nothing.
    static const std::vector<String> own = {"2 Novak", "4 Yates", "5 Lindqvist", "8 Jarvis", "11 Whitlow", "12 Lorne"};
    // Record 7 is the first added row: 94 + 7 gives 101, and 7 - 6 gives Name1, so "101 Name1".
    return recNo <= 6 ? own[recNo - 1] : IntToStr(94 + recNo) + " Name" + IntToStr(recNo - 6);
}

// Spells the current row the way PaidRow does, such as "2 Novak", so that number and name are
// compared in one go.
String RowText(TDataSet& data) {
    return data.FieldByName("EmpNo")->AsString() + " " + data.FieldByName("LastName")->AsString();
}

TEST(Cursor, AnOpenCursorReadsTheStateItBeganWithWhileAnotherConnectionCommits) {
    TestDatabase db;
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
            " INSERT INTO employee (EmpNo, LastName, Salary) SELECT 100 + i, 'Name' || i, i FROM n;");
    const int rows = 100006;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT EmpNo, LastName FROM Employee WHERE Salary > 0 ORDER BY EmpNo");
    query.Open();
    // The step runs after the last comparison too, so the cursor is left on record 21, where the
    // loop after the commit picks up.
    for (int recNo = 1; recNo <= 20; query.Next(), ++recNo) ASSERT_EQ(RowText(query), PaidRow(recNo));

    // Another program changes, removes and adds rows while the first screen is shown;
    // it waits for nothing (its connection has no wait for locks at all).
    EXPECT_NO_THROW(db.Exec("UPDATE employee SET LastName = 'Changed' WHERE EmpNo % 2 = 0;"
                            "DELETE FROM employee WHERE EmpNo % 3 = 0;"
                            "INSERT INTO employee (EmpNo, LastName, Salary) VALUES (9999999, 'Late', 5);"));

    // The count is first asked for after the other connection's commit, yet it must be that of the
    // state the cursor began with.
    EXPECT_EQ(query.RecordCount(), rows);
    for (int recNo = 21; recNo <= 40; ++recNo, query.Next()) ASSERT_EQ(RowText(query), PaidRow(recNo));
    query.Last();
    EXPECT_EQ(query.RecNo(), rows);
    // 300 steps back cross at least one block boundary, so rows fetched only after the commit are
    // compared as well.
    for (int recNo = rows; recNo > rows - 300; --recNo, query.Prior()) ASSERT_EQ(RowText(query), PaidRow(recNo));
    query.SetRecNo(50000);
    EXPECT_EQ(RowText(query), PaidRow(50000));
    query.First();  // and back at the start, the rows shown at first
    for (int recNo = 1; recNo <= 20; query.Next(), ++recNo) ASSERT_EQ(RowText(query), PaidRow(recNo));

    query.Close();  // a new opening reads the new state
    query.Open();
    EXPECT_EQ(query.RecordCount(), db.Scalar("SELECT count(*) FROM employee WHERE Salary > 0"));
    // 2 is even, so the row was renamed, and it is no multiple of 3, so it was not deleted.
    EXPECT_EQ(RowText(query), "2 Changed");
}

TEST(Cursor, AStatementThatWritesRunsOnceHoweverItsRowsAreRead) {
    TestDatabase db;
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
            " INSERT INTO employee (EmpNo, LastName, Salary) SELECT 100 + i, 'Name' || i, i FROM n;");
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    // Row i gets salary i and EmpNo 100 + i, so one run leaves Salary = EmpNo - 99: 101 goes from
    // 1 to 2. A second run would make it 3.
    query.SQL->Add("UPDATE employee SET Salary = Salary + 1 WHERE EmpNo > 100 RETURNING EmpNo, Salary");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 5000);
    // A jump far ahead must be served from rows the one run returned. Running the statement again
    // to reach record 4000 would raise the salaries again.
    query.SetRecNo(4000);
    query.Last();
    query.First();
    query.MoveBy(300);
    EXPECT_EQ(query.FieldByName("Salary")->AsInteger(), query.FieldByName("EmpNo")->AsInteger() - 99);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee WHERE EmpNo > 100 AND Salary = EmpNo - 99"), 5000);
}

TEST(Cursor, MovesStopAtTheEndsAndSayWhere) {
    TestDatabase db;
    TTable table(nullptr);
    OpenEmployees(table);
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.RecNo(), 1);
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);
    // MoveBy returns the rows really moved, with their sign. From record 1 four steps reach record
    // 5; from there 100 gives only 2, to record 7, and -100 from the end gives -6.
    EXPECT_EQ(table.MoveBy(4), 4);
    EXPECT_EQ(table.FieldByName("EmpNo")->AsInteger(), 9);
    EXPECT_EQ(table.MoveBy(100), 2);
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("LastName")->AsString(), "Lorne");
    table.Next();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 7);
    EXPECT_EQ(table.MoveBy(-100), -6);
    EXPECT_TRUE(table.Bof());
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.Bof());
    table.SetRecNo(3);
    EXPECT_EQ(table.FieldByName("EmpNo")->AsInteger(), 5);
}

TEST(Cursor, AnEmptyResultIsBothBofAndEof) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT * FROM Employee WHERE Salary>1000000");
    query.Open();
    EXPECT_TRUE(query.Bof() && query.Eof() && query.IsEmpty());
    EXPECT_EQ(query.RecordCount(), 0);
    // The fields come from the statement, not from a row, so they are there, and null, even when
    // nothing matched.
    EXPECT_EQ(query.FieldCount(), 5);
    EXPECT_TRUE(query.FieldByName("Salary")->IsNull());
    query.Next();
    query.Last();
    // With no row to stand on the record number is 0, and moving does not change that.
    EXPECT_EQ(query.RecNo(), 0);
}

TEST(Cursor, IndexesOrderTheRowsAndThePrimaryIndexIsTheDefault) {
    TestDatabase db;
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "customer.db";
    // Captures the table by reference and starts with First, so each call walks it in whatever
    // order it was last opened with.
    auto companies = [&] {
        std::vector<String> names;
        for (table.First(); !table.Eof(); table.Next()) names.push_back(table.FieldByName("Company")->AsString());
        return names;
    };
    table.Open();
    EXPECT_EQ(companies(), (std::vector<String>{"Amber Reef Outfitters", "Tidewater", "Silver Gull Marine", "coral Lantern Traders"}));
    table.Close();
    table.IndexName = "BYCOMPANY";  // case-insensitive, so the small c sorts among the capitals
    table.Open();
    EXPECT_EQ(companies(), (std::vector<String>{"Amber Reef Outfitters", "coral Lantern Traders", "Silver Gull Marine", "Tidewater"}));
    table.Close();
    // Index name and field list are set one at a time: each is cleared before the other is used,
    // so that only one decides the order.
    table.IndexName.clear();
    table.IndexFieldNames = "Company";  // a plain order on the field: capitals first
    table.Open();
    EXPECT_EQ(companies(), (std::vector<String>{"Amber Reef Outfitters", "Silver Gull Marine", "Tidewater", "coral Lantern Traders"}));
    table.Close();
    table.IndexFieldNames.clear();
    table.IndexName = "NoSuchIndex";
    // The name is accepted when assigned; the refusal comes on opening, when the index is looked
    // for.
    EXPECT_THROW(table.Open(), EDatabaseError);
}

TEST(Cursor, BookmarksComeBackToTheirRowsAfterOtherRowsGo) {
    TestDatabase db;
    TTable table(nullptr);
    OpenEmployees(table);
    table.MoveBy(4);
    const TBookmark fonseca = table.GetBookmark();
    table.First();
    table.Delete();  // Novak goes; Fonseca moves up one place
    table.GotoBookmark(fonseca);
    EXPECT_EQ(table.FieldByName("LastName")->AsString(), "Fonseca");
    // Fonseca was record 5 when marked and is record 4 with Novak gone: the bookmark follows the
    // row, not its place.
    EXPECT_EQ(table.RecNo(), 4);
    table.Delete();
    EXPECT_FALSE(table.BookmarkValid(fonseca));
    EXPECT_THROW(table.GotoBookmark(fonseca), EDatabaseError);

    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT LastName FROM employee ORDER BY LastName DESC");
    query.Open();
    query.MoveBy(2);
    // Novak and Fonseca are deleted by now, so the names run Yates, Whitlow, Lorne downwards, and
    // the third is Lorne.
    const TBookmark third = query.GetBookmark();
    query.Last();
    query.GotoBookmark(third);
    EXPECT_EQ(query.FieldByName("LastName")->AsString(), "Lorne");
}

struct LocateCase {
    const char* fields;
    // One value for each field named in fields, which separates names with semicolons.
    std::vector<Variant> values;
    TLocateOptions options;
    int empNo;  // 0: not found
};

TEST(Cursor, LocateFindsTheFirstMatchInOrderOrStaysPut) {
    // Salary 25050 belongs to both 5 and 8: alone it finds 5, the first in order, and with Petra
    // as first name it finds 8. Text values are converted to the field's type, with a decimal
    // comma and the day first in dates.
    const std::vector<LocateCase> cases = {
        {"LastName", {"Lindqvist"}, {}, 5},
        {"LastName", {"lin"}, {loCaseInsensitive, loPartialKey}, 5},
        {"LastName", {"lin"}, {loPartialKey}, 0},
        {"LastName", {"LINDQVIST"}, {loCaseInsensitive}, 5},
        {"LastName", {"Lind"}, {loCaseInsensitive}, 0},
        {"Salary", {"25050"}, {loCaseInsensitive, loPartialKey}, 5},
        {"Salary", {"33292,94"}, {}, 11},
        {"Salary", {33292.94}, {}, 11},
        {"EmpNo", {"99"}, {}, 0},
        {"HireDate", {"28.12.1988"}, {}, 2},
        {"Salary;FirstName", {"25050", "Petra"}, {}, 8},
        {"LastName", {"L"}, {loPartialKey}, 5},
    };
    for (const LocateCase& c : cases) {
        TestDatabase db;
        TTable table(nullptr);
        OpenEmployees(table);
        // Starting on the last row, EmpNo 12, shows two things: a match is looked for from the
        // top, as "L" finds Lindqvist and not Lorne, the row it stands on, and a failed search
        // leaves the cursor at 12.
        table.Last();
        const bool found = table.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.empNo != 0) << c.fields;
        EXPECT_EQ(table.FieldByName("EmpNo")->AsInteger(), c.empNo ? c.empNo : 12) << c.fields;
    }
}

TEST(Cursor, LocateRefusesFieldsAndValuesThatDoNotExistOrConvert) {
    TestDatabase db;
    TTable table(nullptr);
    OpenEmployees(table);
    table.MoveBy(2);
    EXPECT_THROW(table.Locate("Edit1", Variant("Edit2"), {loCaseInsensitive, loPartialKey}), EDatabaseError);
    EXPECT_THROW(table.Locate("EmpNo", Variant("abc"), {}), EDatabaseError);
    EXPECT_THROW(table.Locate("HireDate", Variant("30.02.1990"), {}), EDatabaseError);
    // MoveBy(2) led to record 3, and none of the refused searches, an unknown field, a word for a
    // number, the 30th of February, may move the cursor.
    EXPECT_EQ(table.RecNo(), 3);
}
}  // namespace
