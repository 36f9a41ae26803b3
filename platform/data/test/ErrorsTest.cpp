// Engine errors: the ordered list (engine message, native message, where in
// the statement), the refusal of a second statement, and statements that
// return no rows.
#include <gtest/gtest.h>

#include "platform/data/Query.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Runs statements through a query and checks both what a failure reports and what it leaves in the
// database. OpenFailure opens one that must fail, sees the query closed and hands out the error,
// whose entries come in a fixed order: the engine's message, the native one, the position. Further
// tests cover SQL that returns no rows, where the statement does take effect and a plain database
// error says so; the engine error is caught ahead of it to tell the two apart. Parameters,
// preparing and refreshing are checked on queries that are opened repeatedly.
EDBEngineError OpenFailure(const String& sql) {
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->SetText(sql);
    try {
        query.Open();
    } catch (const EDBEngineError& e) {
        EXPECT_FALSE(query.Active());
        return e;
    }
    ADD_FAILURE() << "opened: " << sql;
    return EDBEngineError({});
}

struct ErrorCase {
    const char* sql;
    TDBErrorCategory category;
    const char* engineDetail;  // in the engine's message
    const char* native;        // in the native message
    // Line and position count from 1. In the first case abc starts at character 37; for the
    // unknown table the position is 22, just past the 21 characters of the text.
    const char* position;      // the position message
};

TEST(Errors, AFailedStatementListsEngineNativeAndPositionInOrder) {
    const std::vector<ErrorCase> cases = {
        {"SELECT * FROM Employee WHERE Salary>abc", ecUnknownField, "abc", "no such column: abc",
         "Строка 1, позиция 37 запроса"},
        {"SELECT * FROM Employe", ecUnknownTable, "Employe", "no such table: Employe", "Строка 1, позиция 22 запроса"},
        {"SELECT * FROM\n\"Employee.db\" WHERE Salary>>", ecSyntax, "", "incomplete input",
         "Строка 2, позиция 29 запроса"},
        {"SELECT * FROM \"Employee.db\" WHERE Salray>0", ecUnknownField, "Salray", "no such column: Salray",
         "Строка 1, позиция 35 запроса"},
        {"SELEC * FROM Employee", ecSyntax, "", "near \"SELEC\": syntax error", "Строка 1, позиция 1 запроса"},
        {"", ecSyntax, "", "no statement", "Строка 1, позиция 1 запроса"},
    };
    for (const ErrorCase& c : cases) {
        TestDatabase db;
        const EDBEngineError e = OpenFailure(c.sql);
        // ASSERT, because the entries 0 to 2 are read below and must exist.
        ASSERT_EQ(e.ErrorCount(), 3) << c.sql;
        EXPECT_EQ(e.Errors(0).Category, c.category) << c.sql;
        EXPECT_NE(e.Errors(0).Message.find(c.engineDetail), String::npos) << e.Errors(0).Message;
        EXPECT_EQ(e.Errors(1).Category, ecNative);
        EXPECT_NE(e.Errors(1).Message.find(c.native), String::npos) << e.Errors(1).Message;
        EXPECT_NE(e.Errors(1).NativeError, 0);
        EXPECT_EQ(e.Errors(2).Message, c.position) << c.sql;
    }
}

TEST(Errors, ASecondStatementIsRefusedAndNothingRuns) {
    for (const char* sql : {"SELECT * FROM employee; DELETE FROM employee", "SELECT 1;\n\nDROP TABLE employee;",
                            "SELECT 1 /* one */ ; UPDATE employee SET Salary = 0 -- two"}) {
        TestDatabase db;
        const EDBEngineError e = OpenFailure(sql);
        EXPECT_EQ(e.Category(), ecMultipleStatements) << sql;
        ASSERT_EQ(e.ErrorCount(), 3);
        // Six of the seven employees are paid. A second statement that ran would leave none, or no
        // table to count in.
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee WHERE Salary > 0"), 6) << sql;
    }
}

TEST(Errors, TrailingSemicolonsAndCommentsAreOneStatement) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT * FROM employee;");
    // An empty statement and a comment after the first semicolon hold nothing to run, so they do
    // not count as a second one.
    query.SQL->Add(";  -- the end");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 7);
}

TEST(Errors, AStatementWithoutRowsRunsThenFailsAsNoEngineError) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("UPDATE employee SET Salary = Salary + 1 WHERE EmpNo = 2");
    try {
        query.Open();
        ADD_FAILURE() << "opened";
    } catch (const EDBEngineError&) {
        ADD_FAILURE() << "an engine error";
    } catch (const EDatabaseError&) {
    }
    EXPECT_FALSE(query.Active());
    // 40000 and 1: the statement ran, and ran once, although opening it failed.
    EXPECT_EQ(db.Scalar("SELECT Salary FROM employee WHERE EmpNo = 2"), 40001);
}

TEST(Errors, ParametersBindByNameAndAPreparedStatementRunsAgain) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    // The concatenation binds tighter than the comparison, so names are compared with a text such
    // as 30000x, which none equals. The second use of the parameter filters nothing out; it is
    // there for its different case.
    query.SQL->Add("SELECT * FROM employee WHERE Salary < :Limit AND LastName <> :limit || 'x'");
    ASSERT_EQ(query.Params->Count(), 1);  // names match without regard to case
    EXPECT_THROW(query.Open(), EDBEngineError);  // no value yet
    query.Prepare();
    // Below 30000 lie 25050 twice and 0, three rows; below 50000 all but Yates, six; below 0 none.
    for (const auto& [limit, rows] : std::vector<std::pair<int, int>>{{30000, 3}, {50000, 6}, {0, 0}}) {
        // Closing lets go of the rows but not of the prepared statement, as the check after each
        // opening shows.
        query.Close();
        query.ParamByName("LIMIT")->SetAsInteger(limit);
        query.Open();
        EXPECT_EQ(query.RecordCount(), rows) << limit;
        EXPECT_TRUE(query.Prepared());
    }
    // Changing the text drops both the prepared statement and the open rows, as they belong to the
    // old text.
    query.SQL->Clear();
    EXPECT_FALSE(query.Prepared());
    EXPECT_FALSE(query.Active());
}

TEST(Errors, APreparedQueryRefreshedReadsItsRowsOnceEach) {
    TestDatabase db;
    // The rollback journal lets the exclusive transaction further down shut readers out.
    db.UseRollbackJournal();
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT EmpNo FROM employee WHERE Salary < :Limit ORDER BY EmpNo");
    query.ParamByName("Limit")->SetAsInteger(50000);
    query.Prepare();
    query.Open();
    query.Refresh();
    std::vector<int> rows;
    for (query.First(); !query.Eof(); query.Next()) rows.push_back(query.FieldByName("EmpNo")->AsInteger());
    // Only 4, Yates, is above the limit. Rows missing or listed twice would mean the refresh did
    // not start the prepared statement from its beginning.
    EXPECT_EQ(rows, (std::vector<int>{2, 5, 8, 9, 11, 12}));
    EXPECT_EQ(query.RecordCount(), 6);

    sqlite3* other = nullptr;  // a refresh that cannot read closes the query
    sqlite3_open(db.Path().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; DELETE FROM employee", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(query.Refresh(), EDBEngineError);
    // A table in the same position stays open on the rows it had; a query does not, and has to be
    // opened again once the lock is gone.
    EXPECT_FALSE(query.Active());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 6);
}

TEST(Errors, ExecutedUpdateTellsTheRowsItChanged) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("UPDATE Employee SET Salary=Salary+(Salary*:add)/100 WHERE Salary<:sal");
    // The values are set in the opposite order to their places in the text, so they must be bound
    // by name.
    query.ParamByName("sal")->SetAsInteger(30000);
    query.ParamByName("add")->SetAsInteger(10);
    query.ExecSQL();
    // The row with salary 0 counts too, though ten percent leaves it at 0. For EmpNo 5 it is 25050
    // + 2505 = 27555.
    EXPECT_EQ(query.RowsAffected(), 3);
    EXPECT_EQ(db.Scalar("SELECT Salary FROM employee WHERE EmpNo = 5"), 27555);
}
struct NoResultStatement {
    const char* sql;
    long long changed;
    // A query giving a single number, run on the database after the statement.
    const char* check;  // read back afterwards
    long long expected;
};

// Opened for rows, a statement without a result set still runs, and the
// error says so: it ran, and how many rows it changed.
TEST(Errors, OpeningAStatementWithoutRowsRunsItAndSaysWhatItChanged) {
    // One database serves all the cases, so their order matters: Notes is created before it is
    // inserted into, and employee is emptied last.
    TestDatabase db;
    const std::vector<NoResultStatement> cases = {
        {"UPDATE employee SET Salary = Salary + 1 WHERE Salary < 30000", 3,
         "SELECT count(*) FROM employee WHERE Salary IN (25051, 1)", 3},
        {"CREATE TABLE Notes (Line VARCHAR(20))", 0, "SELECT count(*) FROM sqlite_master WHERE name = 'Notes'", 1},
        {"INSERT INTO Notes VALUES ('one')", 1, "SELECT count(*) FROM Notes", 1},
        {"DELETE FROM employee", 7, "SELECT count(*) FROM employee", 0},
    };
    for (const NoResultStatement& c : cases) {
        TQuery query(nullptr);
        query.DatabaseName = TestDatabase::kAlias;
        query.SQL->Add(c.sql);
        try {
            query.Open();
            ADD_FAILURE() << c.sql << " opened";
        } catch (const EDBEngineError&) {
            ADD_FAILURE() << c.sql << ": an engine error";
        } catch (const EDatabaseError& e) {
            // The count is part of the message: 3 for the first update, and 0 for the table
            // definition that follows it, not the 3 of the update before.
            EXPECT_EQ(e.Message(), "Команда выполнена, изменено строк: " + std::to_string(c.changed) +
                                       "; строк для показа она не вернула");
        }
        EXPECT_FALSE(query.Active());
        EXPECT_EQ(db.Scalar(c.check), c.expected) << c.sql;
    }
    TQuery definition(nullptr);  // a definition after an update changed nothing itself
    definition.DatabaseName = TestDatabase::kAlias;
    definition.SQL->Add("CREATE TABLE More (Line VARCHAR(20))");
    definition.ExecSQL();
    // SQLite's own change count is left alone by CREATE TABLE, so taken as it stands it could
    // still show the rows of an earlier statement.
    EXPECT_EQ(definition.RowsAffected(), 0);
}
}  // namespace
