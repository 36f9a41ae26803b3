// The ODBC route: unixODBC and the SQLite ODBC driver over a real file, reached
// through a private data source, against the same file read directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/ADODB.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/test/RowsOthersDelete.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Used in three places that must agree: the section of odbc.ini, the DSN of the connection string
// and the name expected in the message about a missing file.
constexpr const char* kDataSource = "Test Source";

// unixODBC reads its files once per process: every test's data source is
// the same, a link in a folder of the process's own that points at the test's
// database.
class OdbcFiles : public ::testing::Environment {
public:
    // Runs before the first test, and has to: a connection made before the two variables are set
    // would let unixODBC read other files and keep them for the rest of the process.
    void SetUp() override {
        // mkdtemp writes the final name into its argument, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/desklab-odbc-XXXXXX";
        dir = mkdtemp(pattern);
        // The data source names the link, not a database, so this file can stay as it is while
        // PointAt changes what lies behind it. The stream is a temporary: it is flushed and closed
        // at the end of the statement, before anything reads the file.
        std::ofstream(dir + "/odbc.ini") << "[" << kDataSource << "]\nDriver=TestSQLite\nDatabase=" << Link() << "\n";
        // The section name is what Driver= in odbc.ini refers to; the entry inside it leads to the
        // driver library.
        std::ofstream(dir + "/odbcinst.ini") << "[TestSQLite]\nDriver=" << DESKLAB_SQLITE_ODBC_DRIVER << "\n";
        // ODBCINI names a file, ODBCSYSINI the folder in which odbcinst.ini is looked for.
        setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
        setenv("ODBCSYSINI", dir.c_str(), 1);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the database it points
    // at is left to its own test.
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Link() { return dir + "/current.db"; }
    static void PointAt(const std::string& database) {
        // create_symlink fails if the name is taken, so the previous test's link goes first;
        // removing a link that is not there yet is no error. The target need not exist, which the
        // test of a missing file relies on.
        std::filesystem::remove(Link());
        std::filesystem::create_symlink(database, Link());
    }
    // Static, because fixtures call PointAt and Link without having the environment object. It is
    // empty until SetUp has run.
    static inline std::string dir;
};
// The variable exists to make the call happen during static initialisation, ahead of
// RUN_ALL_TESTS. googletest takes ownership of the object and deletes it, so nothing here may.
const auto* const kFiles = ::testing::AddGlobalTestEnvironment(new OdbcFiles);

// Gives each test a database of its own and a connection ready to open. The tests share one link,
// so they cannot run side by side within a process.
class OdbcFixture : public ::testing::Test {
protected:
    // The link is moved before anything can connect. The connection is not opened here: the first
    // table or query that needs it does that, so a test may still change the setup.
    void SetUp() override {
        OdbcFiles::PointAt(db.Path());
        connection.ConnectionString = ConnectionString();
        connection.LoginPrompt = false;
    }

    // A connection string in the shape the programs write, with a folder that does not exist.
    static String ConnectionString() {
        // The DSN sits inside the quoted Extended Properties, whose semicolons belong to the
        // value. The DBQ and DefaultDir folders must have no say in which database is opened. The
        // first literal is wrapped in String because two plain character pointers cannot be added.
        return String("Provider=MSDASQL.1;Persist Security Info=False;Connect Timeout=15;"
                      "Extended Properties=\"DSN=") +
               kDataSource +
               ";DBQ=c:\\NO SUCH\\FOLDER;DefaultDir=c:\\NO SUCH\\FOLDER;DriverId=538;FIL=Paradox 5.X;\";"
               "Locale Identifier=1049;";
    }

    // The customers over the connection, and their orders following the current one by CustNo.
    struct CustomerOrders {
        // Only wires the three objects together; the test opens customers first and then orders.
        // The source is declared last and so is destroyed first, while both tables still exist.
        TADOTable customers{nullptr}, orders{nullptr};
        TDataSource source{nullptr};
        explicit CustomerOrders(TADOConnection& connection) {
            customers.SetConnection(&connection);
            customers.TableName = "customer";
            source.SetDataSet(&customers);
            orders.SetConnection(&connection);
            orders.TableName = "orders";
            // The link goes by field name here, where the direct tests name an index.
            orders.IndexFieldNames = "CustNo";
            orders.MasterFields = "CustNo";
            orders.SetMasterSource(&source);
        }
    };

    // Rows as displayed text, so that results of two routes compare with one EXPECT_EQ whatever
    // the field types. Moves the data set and leaves it past the end.
    std::vector<std::vector<String>> Rows(TDataSet& data) {
        std::vector<std::vector<String>> rows;
        for (data.First(); !data.Eof(); data.Next()) {
            rows.emplace_back();
            for (int i = 0; i < data.FieldCount(); ++i) rows.back().push_back(data.Fields(i)->DisplayText());
        }
        return rows;
    }

    // Opens the connection expecting an engine error and returns a copy of it, so the caller can
    // check it outside the catch. Errors of other types pass through and fail the test.
    EDBEngineError RefusedConnection() {
        try {
            connection.Open();
        } catch (const EDBEngineError& e) {
            return e;
        }
        // FAIL() returns without a value and would not compile in a function with a result, so the
        // failure is recorded and an error without records is returned.
        ADD_FAILURE() << "the connection opened";
        return EDBEngineError({});
    }

    // Declared before the connection, so it is destroyed after it and the file is not taken away
    // under an open connection.
    TestDatabase db;
    TADOConnection connection{nullptr};  // to the data source of db, asking for no login
};

// Parsing alone, with no connection. Keys are found whatever their case; quotes and braces around
// a value are taken off, and a doubled quote inside quotes becomes one.
TEST(ConnectionString, KeysInAnyOrderAndQuotedValuesKeepTheirSemicolons) {
    const TConnectionString text(
        "Locale Identifier=1049; extended properties=\"DSN=A B;DBQ=c:\\x;\";Provider=MSDASQL.1;"
        "Driver={SQLite3; odd};Quote=\"say \"\"hi\"\"\"");
    EXPECT_EQ(text.Value("Provider"), "MSDASQL.1");
    EXPECT_EQ(text.Value("Extended Properties"), "DSN=A B;DBQ=c:\\x;");
    EXPECT_EQ(text.Value("LOCALE IDENTIFIER"), "1049");
    EXPECT_EQ(text.Value("Driver"), "SQLite3; odd");
    EXPECT_EQ(text.Value("Quote"), "say \"hi\"");
    // DSN occurs only within the value of Extended Properties, and nested keys are not lifted to
    // the top level.
    EXPECT_FALSE(text.Value("DSN").has_value());
    // An unclosed quote and a key without an equals sign are errors, not empty values.
    EXPECT_THROW(TConnectionString("Extended Properties=\"DSN=x;"), EDatabaseError);
    EXPECT_THROW(TConnectionString("Provider"), EDatabaseError);
}

// The direct route serves as the reference: names, types, sizes, required flags, rows and counts
// must all agree for the same file.
TEST_F(OdbcFixture, ATableReadsTheSameRowsAndKindsAsTheDirectRoute) {
    for (const char* name : {"customer", "orders", "employee"}) {
        TTable direct(nullptr);
        direct.DatabaseName = TestDatabase::kAlias;
        direct.TableName = String(name) + ".db";
        TADOTable odbc(nullptr);
        odbc.SetConnection(&connection);
        odbc.TableName = name;
        direct.Open();
        odbc.Open();
        // Stops the test on a mismatch, since the loop below indexes both tables by the direct
        // one's count.
        ASSERT_EQ(odbc.FieldCount(), direct.FieldCount()) << name;
        for (int i = 0; i < direct.FieldCount(); ++i) {
            EXPECT_EQ(odbc.Fields(i)->FieldName(), direct.Fields(i)->FieldName());
            EXPECT_EQ(odbc.Fields(i)->DataType(), direct.Fields(i)->DataType()) << direct.Fields(i)->FieldName();
            EXPECT_EQ(odbc.Fields(i)->Size(), direct.Fields(i)->Size());
            EXPECT_EQ(odbc.Fields(i)->Required(), direct.Fields(i)->Required()) << direct.Fields(i)->FieldName();
        }
        EXPECT_EQ(Rows(odbc), Rows(direct)) << name;
        EXPECT_EQ(odbc.RecordCount(), direct.RecordCount());
    }
    // Nothing here called connection.Open(): opening the tables connected it.
    EXPECT_TRUE(connection.Connected());
}

// What the catalogue tells of a table's indexes, read in one statement for all
// of them: each index once, in the engine's order, its key columns in order
// with their case and direction, and an integer key's own entry.
TEST_F(OdbcFixture, TheCatalogueDescribesEveryIndexAlikeOverBothRoutes) {
    // The text key of parts makes SQLite create an index of its own, sqlite_autoindex_parts_1. The
    // INTEGER PRIMARY KEY of counted is the row id itself and has no index, so its entry must be
    // made up from the key column.
    db.Exec("CREATE TABLE parts (Code VARCHAR(8) NOT NULL PRIMARY KEY, Name VARCHAR(20), Maker VARCHAR(20),"
            " Price MONEY);"
            "CREATE UNIQUE INDEX ByName ON parts (Name COLLATE NOCASE);"
            "CREATE INDEX ByMakerAndPrice ON parts (Maker, Price DESC);"
            "CREATE TABLE counted (n INTEGER PRIMARY KEY, Label VARCHAR(5));");
    // Writes an index as one line, such as "ByName unique: Name nocase". An index without a name
    // begins with a space, which is why the entry for counted reads " unique primary: n".
    const auto keys = [](const TIndexInfo& index) {
        String text = index.Name + (index.Unique ? " unique" : "") + (index.Primary ? " primary" : "") + ":";
        for (const TIndexColumn& c : index.Columns)
            text += " " + c.Name + (c.CaseInsensitive ? " nocase" : "") + (c.Descending ? " desc" : "");
        return text;
    };
    const auto indexes = [&](Database& database, const char* table) {
        std::vector<String> described;
        for (const TIndexInfo& index : database.Table(table).Indexes) described.push_back(keys(index));
        return described;
    };
    const auto direct = Database::ForAlias(TestDatabase::kAlias);
    const std::vector<String> parts = indexes(*direct, "parts.db");
    // The engine lists the index made last first, so ByMakerAndPrice comes before ByName and the
    // key's own index is at the end.
    EXPECT_EQ(parts, (std::vector<String>{"ByMakerAndPrice: Maker Price desc", "ByName unique: Name nocase",
                                          "sqlite_autoindex_parts_1 unique primary: Code"}));
    // Compared with the direct result rather than a second literal, so the two routes cannot drift
    // apart.
    EXPECT_EQ(indexes(*connection.Db(), "parts"), parts);
    EXPECT_EQ(indexes(*direct, "counted"), std::vector<String>{" unique primary: n"});
    EXPECT_EQ(indexes(*connection.Db(), "counted"), std::vector<String>{" unique primary: n"});
}

TEST_F(OdbcFixture, TheMasterFieldsFilterTheDetailOnTheMastersValueInTheSortedOrder) {
    CustomerOrders linked(connection);
    TADOTable &customers = linked.customers, &orders = linked.orders;
    customers.Open();
    orders.Open();
    // Called again after each move of the master. It checks the key of each row as well as
    // returning the numbers, so a row of another customer shows up even if the count is right.
    auto orderNumbers = [&] {
        std::vector<int> numbers;
        for (orders.First(); !orders.Eof(); orders.Next()) {
            EXPECT_EQ(orders.FieldByName("CustNo")->AsInteger(), customers.FieldByName("CustNo")->AsInteger());
            numbers.push_back(orders.FieldByName("OrderNo")->AsInteger());
        }
        return numbers;
    };
    EXPECT_EQ(orderNumbers(), std::vector<int>{1005});  // 1221
    // Moving the master is all it takes: orders stays open and is read anew for the next CustNo.
    customers.Next();
    EXPECT_EQ(orderNumbers(), std::vector<int>{1007});  // 1231
    customers.Next();
    EXPECT_EQ(orderNumbers(), (std::vector<int>{1003, 1004}));  // 1351
    customers.Next();
    EXPECT_TRUE(orders.IsEmpty());  // 1354 has none
}

TEST_F(OdbcFixture, AnEmptyRequiredFieldIsRefusedWithTheEnginesMessageAndEveryDiagnosticRecord) {
    TADOTable orders(nullptr);
    orders.SetConnection(&connection);
    orders.TableName = "orders";
    orders.Open();
    orders.Append();
    // EmpNo is left out on purpose; it is the required field that Post has to miss.
    orders.FieldByName("OrderNo")->SetAsInteger(2001);
    orders.FieldByName("CustNo")->SetAsInteger(1221);
    try {
        orders.Post();
        FAIL() << "posted";
    } catch (const EDBEngineError& e) {
        // The first record is the platform's own, with a category and a message naming the field.
        // The driver's diagnostics follow it with their SQLSTATE; HY000 is the general error, so
        // the cause is in the text.
        EXPECT_EQ(e.Errors(0).Category, ecRequiredField);
        EXPECT_EQ(e.Errors(0).Message, "Поле EmpNo должно иметь значение");
        // Guards the access to Errors(1) below.
        ASSERT_GE(e.ErrorCount(), 2);
        EXPECT_EQ(e.Errors(1).SqlState, "HY000");
        EXPECT_NE(e.Errors(1).Message.find("NOT NULL constraint failed: orders.EmpNo"), String::npos)
            << e.Errors(1).Message;
    }
    // A refused Post leaves the row in insertion with what was typed, so filling in the one
    // missing field and posting again is enough. Nothing may have reached the file before that.
    EXPECT_EQ(orders.State(), dsInsert);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders WHERE OrderNo = 2001"), 0);
    orders.FieldByName("EmpNo")->SetAsInteger(2);
    orders.Post();
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 2001"), 2);
}

TEST_F(OdbcFixture, ARowAnotherProgramDeletedIsRefusedKeepingWhatWasTyped) {
    TADOTable orders(nullptr);
    orders.SetConnection(&connection);
    orders.TableName = "orders";
    orders.Open();
    // The expectations are in a shared helper; this test supplies an open table on the ODBC route
    // and the database in which the other program's changes are made.
    ExpectRowsOthersDeleteAreRefusedAndRowsTheyChangeWrittenOver(orders, db);
}

TEST_F(OdbcFixture, AQueryBindsNamedParametersAndATableFiltersAndLocates) {
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    // Both bounds are exclusive, and the parameters are given values by name, whatever their
    // position in the text.
    query.SQL->SetText("SELECT LastName FROM employee WHERE Salary > :low AND Salary < :high ORDER BY EmpNo");
    query.ParamByName("low")->SetAsInteger(30000);
    query.ParamByName("high")->SetAsInteger(50000);
    query.Open();
    EXPECT_EQ(Rows(query), (std::vector<std::vector<String>>{{"Novak"}, {"Whitlow"}, {"Lorne"}}));

    TADOTable employees(nullptr);
    employees.SetConnection(&connection);
    employees.TableName = "employee";
    // Set before opening, so the first read is already filtered.
    employees.SetFilter("LastName = 'L*'");
    employees.SetFiltered(true);
    employees.Open();
    EXPECT_EQ(Rows(employees).size(), 2u);
    // Lifting the filter while the table is open brings all rows back, and Locate needs that: row
    // 11 is not among the two L* names. With both options "whi" is enough to find it, being a
    // prefix in another case.
    employees.SetFiltered(false);
    EXPECT_TRUE(employees.Locate("LastName", Variant(String("whi")), {loCaseInsensitive, loPartialKey}));
    EXPECT_EQ(employees.FieldByName("EmpNo")->AsInteger(), 11);
}

// ids are the expected Id values in key order, the same for both routes.
struct RouteFilterCase {
    const char* filter;
    TFilterOptions options;
    std::vector<int> ids;
};

TEST_F(OdbcFixture, FiltersKeepTheSameRowsOverBothRoutes) {
    // The rows are chosen for their letters. Cyrillic and accented Latin such as É and Ç fold to
    // their lower case, while Greek and Ā do not. Folding changes case but keeps accents and dots:
    // Ё is not Е and Ç is not C. Row 8 holds a real asterisk, and rows 3 and 10 each have a null.
    db.Exec("CREATE TABLE names (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Other VARCHAR(20));"
            "INSERT INTO names VALUES (1, 'Ёлкин', 'ЁЛКИН'), (2, 'ёжиков', 'Ежиков'), (3, 'Жуков', NULL),"
            " (4, 'жаров', 'ЖАРОВ'), (5, 'Élodie', 'élodie'), (6, 'Çelik', 'CELIK'), (7, 'Σίμος', 'σίμος'),"
            " (8, 'A*', 'a*'), (9, 'amber', 'Amber'), (10, NULL, 'x'), (11, 'Ā', 'ā'), (12, 'Яковлев', 'яковлев');");
    // A null name passes <>, so row 10 is kept by Name <> 'ж*', yet it equals nothing. Comparing
    // two fields with case ignored keeps 1, 4, 5, 8, 9 and 12: row 2 differs in its first letter,
    // 6 in the cedilla, 7 and 11 are not folded, and 3 and 10 have a null on one side.
    const std::vector<RouteFilterCase> cases = {
        {"Name = 'ё*'", {}, {2}},
        {"Name = 'ё*'", {foCaseInsensitive}, {1, 2}},
        {"Name = 'ЁЛКИН'", {foCaseInsensitive}, {1}},
        {"Name = 'ж*'", {foCaseInsensitive}, {3, 4}},
        {"Name <> 'ж*'", {foCaseInsensitive}, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Name = 'éLO*'", {foCaseInsensitive}, {5}},
        {"Name = 'ç*'", {}, {}},
        {"Name = 'ç*'", {foCaseInsensitive}, {6}},
        {"Name = 'σ*'", {foCaseInsensitive}, {}},  // Greek is not folded on either route
        {"Name = 'ā'", {foCaseInsensitive}, {}},
        {"Name = 'a*'", {foCaseInsensitive}, {8, 9}},
        {"Name = 'a*'", {foCaseInsensitive, foNoPartialCompare}, {8}},
        {"Name = 'A*'", {foNoPartialCompare}, {8}},
        {"Name >= 'я'", {foCaseInsensitive}, {1, 2, 12}},  // ё follows я in the code table
        {"Name = Other", {}, {}},
        {"Name = Other", {foCaseInsensitive}, {1, 4, 5, 8, 9, 12}},
        {"Name = null or Other = 'CELIK'", {foCaseInsensitive}, {6, 10}},
    };
    for (const RouteFilterCase& c : cases) {
        TTable direct(nullptr);
        direct.DatabaseName = TestDatabase::kAlias;
        direct.TableName = "names";
        TADOTable odbc(nullptr);
        odbc.SetConnection(&connection);
        odbc.TableName = "names";
        // The cast gives both elements of the list one type, without which the loop over it does
        // not compile.
        for (TTable* table : {&direct, static_cast<TTable*>(&odbc)}) {
            // Options, filter and switch are all set on a closed table, so the opening has to
            // apply them.
            table->FilterOptions = c.options;
            table->SetFilter(c.filter);
            table->SetFiltered(true);
            table->Open();
            std::vector<int> ids;
            for (table->First(); !table->Eof(); table->Next()) ids.push_back(table->FieldByName("Id")->AsInteger());
            // The address tells which route failed, as the loop body is the same for both.
            EXPECT_EQ(ids, c.ids) << c.filter << (table == &direct ? " directly" : " over ODBC");
        }
    }
}

TEST_F(OdbcFixture, ASecondStatementIsRefusedAndMarkersInConstantsAreNoParameters) {
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    // Two statements in one text. The whole text must be refused, not just the second part, and
    // the count below shows the DELETE did not run.
    query.SQL->SetText("SELECT LastName FROM employee WHERE EmpNo = 2; DELETE FROM employee");
    try {
        query.Open();
        FAIL() << "opened";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecMultipleStatements);
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM employee"), 7);
    // The :no? stands in a constant and is neither a named parameter nor a marker. :emp occurs
    // twice and takes one value for both places. The closing semicolon followed by a comment does
    // not count as a second statement.
    query.SQL->SetText("SELECT ':no?' || LastName AS Marked, :emp AS Asked FROM employee WHERE EmpNo = :emp; -- done");
    query.ParamByName("emp")->SetAsInteger(4);
    query.Open();
    EXPECT_EQ(query.FieldByName("Marked")->AsString(), ":no?Yates");
    EXPECT_EQ(query.FieldByName("Asked")->AsInteger(), 4);
    EXPECT_EQ(query.RecordCount(), 1);
}

TEST_F(OdbcFixture, LongTextsAndPicturesArriveWhole) {
    // Longer than the 256 characters a modest fixed buffer would hold, to show that the text is
    // not cut off.
    const std::string company(300, 'x');
    db.Exec("CREATE TABLE pictures (Id INTEGER PRIMARY KEY, Name VARCHAR(10), Image BLOB);"
            "INSERT INTO pictures VALUES (1, 'empty', x''), (2, 'large', randomblob(20000)), (3, NULL, NULL);"
            "INSERT INTO customer (CustNo, Company) VALUES (9000, '" + company + "');");
    TADOTable customers(nullptr);
    customers.SetConnection(&connection);
    customers.TableName = "customer";
    customers.Open();
    // The new customer's number, 9000, puts the row at the end of the table. Going back to the
    // first row afterwards checks that a short text is not left with the remains of the long one.
    customers.Last();
    EXPECT_EQ(customers.FieldByName("Company")->AsString(), company);
    customers.First();
    EXPECT_EQ(customers.FieldByName("Company")->AsString(), "Amber Reef Outfitters");

    TADOTable pictures(nullptr);
    pictures.SetConnection(&connection);
    pictures.TableName = "pictures";
    pictures.Open();
    // The type is known on the first row already, though its picture has no bytes.
    EXPECT_EQ(pictures.FieldByName("Image")->DataType(), ftTypedBinary);
    EXPECT_TRUE(pictures.FieldByName("Image")->AsBytes().empty());
    pictures.Next();
    EXPECT_EQ(pictures.FieldByName("Image")->AsBytes().size(), 20000u);
    TTable direct(nullptr);
    direct.DatabaseName = TestDatabase::kAlias;
    direct.TableName = "pictures";
    direct.Open();
    direct.Next();
    // randomblob gives different bytes at each run, so there is no literal to compare with; the
    // direct route reads the same row instead.
    EXPECT_EQ(pictures.FieldByName("Image")->AsBytes(), direct.FieldByName("Image")->AsBytes());
    pictures.Next();
    // A null picture has to be told from the one of zero length in the first row.
    EXPECT_TRUE(pictures.FieldByName("Image")->IsNull());
    EXPECT_TRUE(pictures.FieldByName("Name")->IsNull());
}

// An open table keeps the state of the moment it was opened.
TEST_F(OdbcFixture, AnOpenTableReadsOneStateWhateverOthersCommit) {
    TADOTable employees(nullptr);
    employees.SetConnection(&connection);
    employees.TableName = "employee";
    employees.Open();
    db.Exec("INSERT INTO employee (EmpNo, LastName) VALUES (99, 'Later')");  // does not wait for the reader
    EXPECT_EQ(employees.RecordCount(), 7);
    // Employee 99 would come last if the new row were visible; 12 is the last of the old state.
    employees.Last();
    EXPECT_EQ(employees.FieldByName("EmpNo")->AsInteger(), 12);
    employees.Close();
    // Closing gives that state up, and the next opening sees the eighth row.
    employees.Open();
    EXPECT_EQ(employees.RecordCount(), 8);
}

// The driver hands rows over in blocks of 256: a result within the first one
// is held whole as it opens, so its reader serves the next opening (the
// detail's), which still reads a state of its own.
TEST_F(OdbcFixture, AResultWithinTheFirstBlockIsHeldWholeAndEachOpeningStillReadsItsOwnState) {
    // 300 rows are more than one block of 256, so this result cannot be complete when the table
    // opens. The table is left open during the writes further down.
    db.Exec("CREATE TABLE many (n INTEGER PRIMARY KEY, Name VARCHAR(10));"
            "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 300) "
            "INSERT INTO many SELECT n, 'row ' || n FROM k;");
    TADOTable many(nullptr);
    many.SetConnection(&connection);
    many.TableName = "many";
    many.Open();
    EXPECT_FALSE(many.RecordCountKnown());  // a longer result is read as far as asked
    EXPECT_LE(many.RowsRead(), 256);

    CustomerOrders linked(connection);
    TADOTable &customers = linked.customers, &orders = linked.orders;
    customers.Open();
    // The customers fit in the first block: the count is known at once and equals the rows read.
    EXPECT_TRUE(customers.RecordCountKnown());
    EXPECT_EQ(customers.RowsRead(), customers.RecordCount());
    orders.Open();
    const int firstCustomers = customers.RecordCount();
    // Steps to the second customer and back, so the master is on its first row again. Each step
    // also makes the detail open anew.
    const int secondCustomer = [&] {
        customers.Next();
        const int custNo = customers.FieldByName("CustNo")->AsInteger();
        customers.First();
        return custNo;
    }();
    // The second customer's orders before the insert: one, order 1007.
    const int secondOrders = [&] {
        customers.Next();
        const int count = orders.RecordCount();
        customers.First();
        return count;
    }();
    // Others write meanwhile: no reader holds them up.
    db.Exec("INSERT INTO customer (CustNo, Company) VALUES (9999, 'Later')");
    // The new order belongs to the second customer, whose detail is not the one shown at this
    // moment. EmpNo is given because the column is required.
    db.Exec("INSERT INTO orders (OrderNo, CustNo, EmpNo) VALUES (99999, " + std::to_string(secondCustomer) + ", 2)");
    EXPECT_EQ(customers.RecordCount(), firstCustomers);  // the master's state
    customers.Next();                                    // a new opening of the detail
    // The detail now counts two, one more than before, although the master it follows still shows
    // its older state.
    EXPECT_EQ(orders.RecordCount(), secondOrders + 1);
}

// A reader kept idle between openings reads the definitions of its own state.
TEST_F(OdbcFixture, AColumnAddedByAnotherProgramIsReadAtTheNextOpening) {
    TADOTable employees(nullptr);
    employees.SetConnection(&connection);
    employees.TableName = "employee";
    employees.Open();
    // Closing the table does not close the connection, so its reader can be used again with
    // definitions it read before the column existed.
    employees.Close();
    db.Exec("ALTER TABLE employee ADD COLUMN Nick VARCHAR(10)");
    db.Exec("UPDATE employee SET Nick = 'n' || EmpNo");
    employees.Open();
    // Stops here if the column is unknown, before its value is asked for. For employee 2 the value
    // is "n2".
    ASSERT_NE(employees.FindField("Nick"), nullptr);
    EXPECT_EQ(employees.FieldByName("Nick")->AsString(), "n" + employees.FieldByName("EmpNo")->AsString());
}

TEST_F(OdbcFixture, ALoginPromptAndAnotherProviderAreRefusedSayingSo) {
    // A connection of its own, since the fixture's has the prompt switched off. LoginPrompt is
    // left as constructed, and that alone makes Open refuse.
    TADOConnection prompting(nullptr);
    prompting.ConnectionString = ConnectionString();
    EXPECT_THROW(prompting.Open(), EDatabaseError);
    EXPECT_FALSE(prompting.Connected());
    // With the prompt out of the way, the next refusal can come only from the provider.
    prompting.LoginPrompt = false;
    prompting.ConnectionString = "Provider=SQLOLEDB.1;Data Source=x";
    try {
        prompting.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        // The message must repeat the provider as it was written, so the user can see what is not
        // supported.
        EXPECT_NE(String(e.Message()).find("SQLOLEDB.1"), String::npos);
    }
}

TEST_F(OdbcFixture, AMissingDatabaseFileIsNamedAndNotCreated) {
    const std::string missing = db.Dir() + "/missing.db";
    // The link now points at nothing. SQLite by default creates a database that is not there, so a
    // plain open would succeed with an empty file.
    OdbcFiles::PointAt(missing);
    EDBEngineError refused = RefusedConnection();
    EXPECT_EQ(refused.Category(), ecMissingDatabase);
    // The path named is the link's, since that is what the data source is configured with; the
    // file behind it is unknown to the driver manager. The data source is named beside it, so the
    // user knows which entry to look at.
    EXPECT_NE(refused.Errors(0).Message.find(OdbcFiles::Link()), String::npos) << refused.Message();
    EXPECT_NE(refused.Errors(0).Message.find(kDataSource), String::npos);
    ASSERT_GE(refused.ErrorCount(), 2);
    EXPECT_EQ(refused.Errors(1).SqlState, "HY000");
    // Looks at the target, not the link: opening through a dangling link would have created the
    // file there.
    EXPECT_FALSE(std::filesystem::exists(missing));
}
}  // namespace
