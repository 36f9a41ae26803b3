// The desktop-file route of the ADO components: the file named as the data
// source opened as a SQLite file, and a whole-table query that writes its table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/ADODB.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Points the ADO components at a SQLite file through Jet-style connection strings and checks what
// a query over it reads, writes and refuses. The parameterised fixture sends each spelling of the
// string through a connection into a query and expects the same seven rows. The other fixture
// keeps a connection and a query as members: Connect joins them, and Refused opens and hands back
// the error. Edits are confirmed by asking the test database itself, not the query that made them.
String Backslashed(String path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct ProviderCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table may capture nothing; the path comes in
    // as the argument.
    String (*Text)(const String& path);
};

const ProviderCase kProviders[] = {
    {"ShapingOverJet",
     [](const String& path) {
         // The path goes in with backslashes, /a/b as \a\b, so on a system that separates with
         // slashes the open succeeds only if they are turned back.
         return "Provider=MSDataShape.1;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Backslashed(path);
     }},
    {"JetAlone", [](const String& path) { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path; }},
    {"KeysInAnotherOrderAndCase",
     [](const String& path) {
         return "data source=" + path + ";DATA PROVIDER=microsoft.jet.oledb.4.0;provider=msdatashape";
     }},
};

class ProviderFixture : public ::testing::TestWithParam<ProviderCase> {
protected:
    TestDatabase db;
};

TEST_P(ProviderFixture, TheNamedProvidersReachTheFileGivenAsTheDataSource) {
    TADOConnection connection(nullptr);
    connection.LoginPrompt = false;
    connection.ConnectionString = GetParam().Text(db.Path());
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    query.SQL->SetText("select*from employee");
    query.Open();
    // Nobody opened the connection by hand: opening the query has to have done it.
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(query.RecordCount(), 7);
    EXPECT_EQ(query.FieldByName("LastName")->AsString(), "Novak");
}

INSTANTIATE_TEST_SUITE_P(Providers, ProviderFixture, ::testing::ValuesIn(kProviders),
                         [](const auto& info) { return String(info.param.Name); });

class AdoFileFixture : public ::testing::Test {
protected:
    void Connect(const String& path) {
        connection.LoginPrompt = false;
        connection.ConnectionString = "Provider=MSDataShape.1;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
        query.SetConnection(&connection);
    }
    // ADD_FAILURE records the failure and carries on, which a function returning a value needs,
    // since FAIL would return nothing. The empty error handed back then only lets the caller
    // finish.
    EDBEngineError Refused(const String& path) {
        Connect(path);
        query.SQL->SetText("select*from employee");
        try {
            query.Open();
        } catch (const EDBEngineError& e) {
            return e;
        }
        ADD_FAILURE() << "opened " << path;
        return EDBEngineError({});
    }

    // Members are destroyed in reverse order: the query first, then the connection it points to,
    // and the database last.
    TestDatabase db;
    TADOConnection connection{nullptr};
    TADOQuery query{nullptr};
};

TEST_F(AdoFileFixture, AWholeTableQueryAppendsEditsCancelsAndDeletesInItsTable) {
    Connect(db.Path());
    query.SQL->SetText("select*from employee");
    query.Open();
    ASSERT_TRUE(query.CanModify());

    query.Append();
    query.FieldByName("EmpNo")->SetAsInteger(20);
    query.FieldByName("LastName")->SetAsString("Orlova");
    query.Post();
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee WHERE EmpNo = 20 AND LastName = 'Orlova'"), 1);

    query.First();
    query.Edit();
    query.FieldByName("LastName")->SetAsString("Novakova");
    query.Post();
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee WHERE EmpNo = 2 AND LastName = 'Novakova'"), 1);

    // Post left the cursor on EmpNo 2, so this edits the same row again. Cancel must bring back
    // the posted name, not the one first read.
    query.Edit();
    query.FieldByName("LastName")->SetAsString("Nobody");
    query.Cancel();
    EXPECT_EQ(query.FieldByName("LastName")->AsString(), "Novakova");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee WHERE LastName = 'Nobody'"), 0);

    query.Delete();
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee WHERE EmpNo = 2"), 0);
    // Seven rows, one appended and one deleted: 7 + 1 - 1.
    EXPECT_EQ(query.RecordCount(), 7);
}

TEST_F(AdoFileFixture, AnyOtherQueryStaysReadOnly) {
    Connect(db.Path());
    // Each statement departs from the whole table in one way: a filter, a column list, an order.
    // The query is still open from the turn before when its text is replaced.
    for (const char* sql : {"select * from employee where EmpNo > 4", "select LastName from employee",
                            "select * from employee order by LastName"}) {
        query.SQL->SetText(sql);
        query.Open();
        EXPECT_FALSE(query.CanModify()) << sql;
        EXPECT_THROW(query.Edit(), EDatabaseError) << sql;
    }
}

TEST_F(AdoFileFixture, AMissingFileIsNamedAndNotCreated) {
    const String missing = db.Dir() + "/Data/db1.mdb";
    const EDBEngineError refused = Refused(missing);
    EXPECT_EQ(refused.Category(), ecMissingDatabase);
    EXPECT_NE(refused.Message().find(missing), String::npos) << refused.Message();
    // SQLite's plain sqlite3_open makes a database where none exists, so a mistyped path could
    // leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(AdoFileFixture, AFileThatIsNoDatabaseIsNamed) {
    const String foreign = db.Dir() + "/db1.mdb";
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the open below.
    std::ofstream(foreign) << "Standard Jet DB, not a SQLite file at all\n";
    const EDBEngineError refused = Refused(foreign);
    EXPECT_EQ(refused.Category(), ecNotADatabase);
    EXPECT_NE(refused.Message().find(foreign), String::npos) << refused.Message();
}

TEST_F(AdoFileFixture, TheShapingServiceOverAnotherProviderIsRefusedNamingIt) {
    connection.LoginPrompt = false;
    connection.ConnectionString = "Provider=MSDataShape.1;Data Provider=SQLOLEDB.1;Data Source=x";
    try {
        connection.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(String(e.Message()).find("SQLOLEDB.1"), String::npos) << e.Message();
    }
}
}  // namespace
