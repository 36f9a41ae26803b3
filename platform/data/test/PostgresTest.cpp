// The data sets over a PostgreSQL server: a private server in the test's own
// folder, the sample loaded into it, and the alias BCDEMOS naming it. Tables,
// queries, kinds, filters, editing, a million-row cursor, bound parameters,
// the server's errors and a refused alias that carries a password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "platform/data/Aliases.h"
#include "platform/data/CaseFold.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "sampledb/SampleData.h"
#include "testing/SampleServer.h"

namespace {

class Postgres : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!PostgresServer::Available()) return;
        server_ = std::make_unique<SampleServer>();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!server_) GTEST_SKIP() << "the PostgreSQL server is not installed (scripts/install-deps installs it)";
        setenv("DESKLAB_ALIASES", server_->AliasesFile().c_str(), 1);
    }
    void TearDown() override { unsetenv("DESKLAB_ALIASES"); }

    static PostgresServer& Server() { return server_->Server(); }

    static EDBEngineError OpenFailure(TDataSet& dataSet) {
        try {
            dataSet.Open();
        } catch (const EDBEngineError& e) {
            return e;
        }
        ADD_FAILURE() << "opened";
        return EDBEngineError({});
    }

    static long long Count(const std::string& sql) { return std::stoll(Server().Scalar(sql)); }

private:
    static inline std::unique_ptr<SampleServer> server_;
};

// Far less than a million rows take, held at once.
constexpr long kFewMegabytes = 24L << 20;

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void Use(TQuery& query, const String& sql) {
    query.DatabaseName = kSampleAlias;
    query.SQL->SetText(sql);
}

TEST_F(Postgres, TheSampleReadsAsOverSqliteWithNamesInAnyCase) {
    TQuery query(nullptr);
    Use(query, "SELECT * FROM Employee WHERE Salary>0 ORDER BY empno");
    query.Open();
    EXPECT_EQ(query.RecordCount(), Count("SELECT count(*) FROM employee WHERE \"Salary\" > 0"));
    EXPECT_EQ(query.Fields(0)->FieldName(), "EmpNo");  // as the catalogue spells it
    EXPECT_EQ(query.FieldByName("EMPNO")->DataType(), ftInteger);

    TQuery quoted(nullptr);
    Use(quoted, "SELECT count(*) FROM \"Customer.db\" c JOIN orders o ON o.custno = c.CustNo");
    quoted.Open();
    EXPECT_EQ(quoted.Fields(0)->AsInteger(), Count("SELECT count(*) FROM orders o JOIN customer c USING (\"CustNo\")"));

    TTable table(nullptr);
    table.DatabaseName = kSampleAlias;
    table.TableName = "COUNTRY.DB";
    table.Open();
    EXPECT_EQ(table.RecordCount(), Count("SELECT count(*) FROM \"Country\""));
    EXPECT_EQ(table.Fields(0)->FieldName(), "Name");
}

struct KindCase {
    const char* field;
    TFieldType type;
    int size;
};

TEST_F(Postgres, EveryKindOfTheCatalogueReadsAndWritesAsItsField) {
    Server().Exec("DROP TABLE IF EXISTS kinds; CREATE TABLE kinds (\"Id\" integer PRIMARY KEY, \"Title\" varchar(12),"
                  " \"Note\" text, \"Ratio\" double precision, \"Price\" numeric(19,4), \"Born\" date,"
                  " \"Seen\" timestamp, \"Photo\" bytea);"
                  "INSERT INTO kinds VALUES (1, 'Ёлка', 'long note', 2.5, 1234.56, '1990-05-01',"
                  " '2001-02-03 04:05:06', '\\x00ff10'::bytea), (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    TTable table(nullptr);
    table.DatabaseName = kSampleAlias;
    table.TableName = "kinds";
    table.Open();
    const std::vector<KindCase> cases = {{"Id", ftInteger, 0},   {"Title", ftString, 12}, {"Note", ftString, 255},
                                         {"Ratio", ftFloat, 0},  {"Price", ftCurrency, 0}, {"Born", ftDate, 0},
                                         {"Seen", ftDateTime, 0}, {"Photo", ftTypedBinary, 0}};
    for (const KindCase& c : cases) {
        EXPECT_EQ(table.FieldByName(c.field)->DataType(), c.type) << c.field;
        if (c.type == ftString) {
            EXPECT_EQ(table.FieldByName(c.field)->Size(), c.size) << c.field;
        }
    }
    EXPECT_EQ(table.FieldByName("Title")->AsString(), "Ёлка");
    EXPECT_DOUBLE_EQ(table.FieldByName("Ratio")->AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(table.FieldByName("Price")->AsFloat(), 1234.56);
    EXPECT_EQ(table.FieldByName("Born")->DisplayText(), "01.05.1990");
    EXPECT_EQ(table.FieldByName("Seen")->DisplayText(), "03.02.2001 04:05:06");
    EXPECT_EQ(table.FieldByName("Photo")->AsBytes(), (TBytes{0x00, 0xff, 0x10}));
    // Text folds as our own folding does, Cyrillic too, whatever the server's locale.
    table.FilterOptions = {foCaseInsensitive};
    table.SetFilter("Title = 'ЁЛ*'");
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 1);
    table.SetFiltered(false);

    // Written back through the same fields, every kind keeps its value.
    table.Next();
    EXPECT_TRUE(table.FieldByName("Title")->IsNull());
    table.Edit();
    table.FieldByName("Title")->SetAsString("O'Neil \"x\"");
    table.FieldByName("Price")->SetAsFloat(99.5);
    table.FieldByName("Born")->SetAsString("28.02.2000");
    table.FieldByName("Seen")->SetAsString("28.02.2000 23:59:58");
    table.FieldByName("Photo")->SetAsBytes(TBytes{1, 0, 2});
    table.Post();
    EXPECT_EQ(Server().Scalar("SELECT concat_ws('|', \"Title\", \"Price\", \"Born\", \"Seen\", encode(\"Photo\", 'hex'))"
                              " FROM kinds WHERE \"Id\" = 2"),
              "O'Neil \"x\"|99.5000|2000-02-28|2000-02-28 23:59:58|010002");
    EXPECT_EQ(table.FieldByName("Id")->AsInteger(), 2);  // still on the row it wrote
}

TEST_F(Postgres, AParameterHoldingQuotesAndSqlStaysAValue) {
    Server().Exec("DROP TABLE IF EXISTS people; CREATE TABLE people (\"Name\" varchar(60));"
                  "INSERT INTO people VALUES ('O''Brien''; DROP TABLE people; --'), ('Smith')");
    TQuery query(nullptr);
    Use(query, "SELECT * FROM people WHERE Name = :name");
    query.ParamByName("name")->SetAsString("O'Brien'; DROP TABLE people; --");
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Fields(0)->AsString(), "O'Brien'; DROP TABLE people; --");
    query.Close();
    query.ParamByName("name")->SetAsString("' OR '1'='1");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM people"), 2);

    // A statement run with ExecSQL says how many rows it changed.
    TQuery rename(nullptr);
    Use(rename, "UPDATE people SET Name = :new WHERE Name <> :kept");
    rename.ParamByName("new")->SetAsString("Jones");
    rename.ParamByName("kept")->SetAsString("Smith");
    rename.ExecSQL();
    EXPECT_EQ(rename.RowsAffected(), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM people WHERE \"Name\" = 'Jones'"), 1);
}

TEST_F(Postgres, FiltersAndLinksRunOnTheServerWithBoundConstants) {
    TTable customers(nullptr);
    customers.DatabaseName = kSampleAlias;
    customers.TableName = "customer.db";
    customers.IndexName = "ByCompany";
    customers.FilterOptions = {foCaseInsensitive};
    customers.SetFilter("Company = 'c*' and LastInvoiceDate >= '01.01.1990'");
    customers.SetFiltered(true);
    customers.Open();
    EXPECT_EQ(customers.RecordCount(),
              Count("SELECT count(*) FROM customer WHERE lower(\"Company\") LIKE 'c%' AND \"LastInvoiceDate\" >= "
                    "'1990-01-01'"));
    ASSERT_GT(customers.RecordCount(), 1);
    String previous;
    for (customers.First(); !customers.Eof(); customers.Next()) {
        const String company = customers.FieldByName("Company")->AsString();
        EXPECT_LE(FoldCase(previous), FoldCase(company));  // in the case-insensitive index's order
        previous = company;
    }

    TDataSource source(nullptr);
    source.SetDataSet(&customers);
    TTable orders(nullptr);
    orders.DatabaseName = kSampleAlias;
    orders.TableName = "orders.db";
    orders.IndexFieldNames = "custno";
    orders.MasterFields = "custno";
    orders.SetMasterSource(&source);
    orders.Open();
    for (customers.First(); !customers.Eof(); customers.Next()) {
        const double custNo = customers.FieldByName("CustNo")->AsFloat();
        EXPECT_EQ(orders.RecordCount(),
                  Count("SELECT count(*) FROM orders WHERE \"CustNo\" = " + std::to_string(custNo)));
        EXPECT_TRUE(orders.IsEmpty() || orders.FieldByName("CustNo")->AsFloat() == custNo);
    }
    EXPECT_TRUE(customers.Locate("Company", customers.FieldByName("Company")->AsString(), {loCaseInsensitive}));
}

TEST_F(Postgres, AMillionRowCursorReadsInBlocksInOneSnapshot) {
    Server().Exec("DROP TABLE IF EXISTS big; CREATE TABLE big AS SELECT g AS \"N\", 'row ' || g AS \"Title\""
                  " FROM generate_series(1, 1000000) AS g; ALTER TABLE big ADD PRIMARY KEY (\"N\")");
    const long before = ResidentBytes();
    TQuery query(nullptr);
    Use(query, "SELECT * FROM big ORDER BY N");
    query.Open();
    EXPECT_LE(query.RowsRead(), 1);
    for (int i = 0; i < 300; ++i) query.Next();
    EXPECT_EQ(query.FieldByName("N")->AsInteger(), 301);
    EXPECT_EQ(query.RowsRead(), 301);

    // Others' commits meanwhile leave the opening's rows and count as they were.
    Server().Exec("INSERT INTO big VALUES (0, 'first'), (2000000, 'last')");
    EXPECT_EQ(query.RecordCount(), 1000000);
    query.Last();
    EXPECT_EQ(query.FieldByName("N")->AsInteger(), 1000000);
    query.SetRecNo(500000);
    EXPECT_EQ(query.FieldByName("Title")->AsString(), "row 500000");
    EXPECT_LE(query.RowsRead(), 301 + 2 * 256);
    // Held by neither the data set nor the driver: the million rows stay on the server.
    EXPECT_LT(ResidentBytes() - before, kFewMegabytes);
    query.Close();
    query.Open();
    EXPECT_EQ(query.FieldByName("N")->AsInteger(), 0);  // a new opening, a new state
    EXPECT_EQ(query.RecordCount(), 1000002);
}

TEST_F(Postgres, TheLargeGeneratorWritesItsTablesIntoAServerInOneGo) {
    Server().Exec("DROP DATABASE IF EXISTS large");
    Server().Exec("CREATE DATABASE large");
    String connection = Server().ConnectionString();
    connection.replace(connection.find("dbname=bcdemos"), String::npos, "dbname=large");
    // Enough customers for numbered company names that meet the field's width, which the server enforces.
    WriteLargeDatabase(connection, {3000, 3000, 500, 30});
    for (const auto& [table, rows] : std::vector<std::pair<String, int>>{{"employee", 3000}, {"customer", 3000},
                                                                        {"orders", 500}, {"clients", 30}}) {
        EXPECT_EQ(ServerColumn(connection, "SELECT count(*) FROM " + table), std::vector<std::string>{std::to_string(rows)})
            << table;
    }
    // Written again, the tables are replaced, not added to.
    WriteLargeDatabase(connection, {10, 10, 10, 10});
    EXPECT_EQ(ServerColumn(connection, "SELECT count(*) FROM employee"), std::vector<std::string>{"10"});
}

TEST_F(Postgres, TablesInsertChangeAndDeleteTheirRowsOnTheServer) {
    Server().Exec("DROP TABLE IF EXISTS staff; CREATE TABLE staff (\"EmpNo\" integer PRIMARY KEY,"
                  " \"LastName\" varchar(20) NOT NULL, \"Salary\" double precision);"
                  "INSERT INTO staff VALUES (1, 'Novak', 100), (2, 'Yates', 200), (3, 'Lorne', 300)");
    TTable table(nullptr);
    table.DatabaseName = kSampleAlias;
    table.TableName = "staff";
    table.Open();
    table.Append();
    table.FieldByName("EmpNo")->SetAsInteger(4);
    table.FieldByName("LastName")->SetAsString("Fonseca");
    table.Post();
    EXPECT_EQ(table.FieldByName("LastName")->AsString(), "Fonseca");  // on the row it added
    EXPECT_EQ(table.RecordCount(), 4);

    ASSERT_TRUE(table.Locate("EmpNo", Variant(2), {}));
    table.Edit();
    table.FieldByName("Salary")->SetAsFloat(250);
    table.Post();
    EXPECT_EQ(table.FieldByName("EmpNo")->AsInteger(), 2);
    EXPECT_EQ(Server().Scalar("SELECT \"Salary\" FROM staff WHERE \"EmpNo\" = 2"), "250");
    // Changed again at once: the row is found by the id its last change handed back.
    table.Edit();
    table.FieldByName("Salary")->SetAsFloat(260);
    table.Post();
    EXPECT_EQ(Server().Scalar("SELECT \"Salary\" FROM staff WHERE \"EmpNo\" = 2"), "260");

    table.Delete();
    EXPECT_EQ(Count("SELECT count(*) FROM staff WHERE \"EmpNo\" = 2"), 0);
    EXPECT_EQ(table.RecordCount(), 3);

    // The key taken, a value missing, the row gone under us: each refused as the engine's error.
    table.Append();
    table.FieldByName("EmpNo")->SetAsInteger(1);
    table.FieldByName("LastName")->SetAsString("Twice");
    try {
        table.Post();
        ADD_FAILURE() << "a second row with key 1 posted";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecKeyViolation);
        ASSERT_GE(e.ErrorCount(), 3);
        EXPECT_EQ(e.Errors(1).SqlState, "23505");
        EXPECT_NE(e.Errors(2).Message.find("(\"EmpNo\")=(1)"), String::npos) << e.Errors(2).Message;
    }
    table.FieldByName("EmpNo")->SetAsInteger(9);
    table.FieldByName("LastName")->SetAsString("");
    try {
        table.Post();
        ADD_FAILURE() << "an empty required field posted";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecRequiredField);
        EXPECT_EQ(e.Errors(1).SqlState, "23502");
    }
    table.Cancel();
    table.First();
    Server().Exec("UPDATE staff SET \"Salary\" = 1 WHERE \"EmpNo\" = " +
                  std::to_string(table.FieldByName("EmpNo")->AsInteger()));
    table.Edit();
    table.FieldByName("Salary")->SetAsFloat(5);
    try {
        table.Post();
        ADD_FAILURE() << "a row changed by another posted over that change";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecRecordChanged);
    }
    EXPECT_EQ(Server().Scalar("SELECT \"Salary\" FROM staff WHERE \"EmpNo\" = 1"), "1");
}

struct ServerErrorCase {
    const char* sql;
    TDBErrorCategory category;
    const char* state;
    const char* position;  // the last entry; null when the server gives none
};

TEST_F(Postgres, TheServersErrorsListTheirStateMessageDetailAndPosition) {
    Server().Exec("DROP TABLE IF EXISTS pairs; CREATE TABLE pairs (\"K\" integer PRIMARY KEY);"
                  "INSERT INTO pairs VALUES (1)");
    const std::vector<ServerErrorCase> cases = {
        {"SELECT * FROM Employee WHERE Salary>>", ecSyntax, "42601", "Строка 1, позиция 38 запроса"},
        {"SELECT *\nFROM \"Employe.db\"", ecUnknownTable, "42P01", "Строка 2, позиция 6 запроса"},
        {"SELECT * FROM \"Employee.db\" WHERE Salray > 0", ecUnknownField, "42703", "Строка 1, позиция 35 запроса"},
        // Positions are the caller's, past names spelt anew and numbered markers.
        {"SELECT EmpNo, LastName FROM employee WHERE Salray > 0", ecUnknownField, "42703",
         "Строка 1, позиция 44 запроса"},
        {"SELECT EmpNo FROM employee WHERE EmpNo > :low AND Salray > 0", ecUnknownField, "42703",
         "Строка 1, позиция 51 запроса"},
        {"INSERT INTO pairs VALUES (1) RETURNING *", ecKeyViolation, "23505", nullptr},
        {"SELECT 1/0", ecGeneral, "22012", nullptr},
    };
    for (const ServerErrorCase& c : cases) {
        TQuery query(nullptr);
        Use(query, c.sql);
        const EDBEngineError e = OpenFailure(query);
        ASSERT_GE(e.ErrorCount(), 2) << c.sql;
        EXPECT_EQ(e.Category(), c.category) << c.sql << ": " << e.Errors(0).Message;
        EXPECT_EQ(e.Errors(1).SqlState, c.state) << c.sql;
        EXPECT_EQ(e.Errors(1).Message.rfind(String("[") + c.state + "] ", 0), 0u) << e.Errors(1).Message;
        if (c.position) EXPECT_EQ(e.Errors(e.ErrorCount() - 1).Message, c.position) << c.sql;
        else EXPECT_NE(e.Errors(e.ErrorCount() - 1).Category, ecPosition) << c.sql;
    }
    TQuery twice(nullptr);
    Use(twice, "INSERT INTO pairs VALUES (1)");
    try {
        twice.ExecSQL();
        ADD_FAILURE() << "a key given twice";
    } catch (const EDBEngineError& e) {
        ASSERT_EQ(e.ErrorCount(), 3);
        EXPECT_EQ(e.Errors(2).Message, "Key (\"K\")=(1) already exists.");  // the detail
        EXPECT_EQ(e.Errors(2).SqlState, "23505");
    }
}

TEST_F(Postgres, AnAliasMayNameTheServerByAUriToo) {
    const std::string aliases = (Server().Folder() / "uri-aliases").string();
    std::ofstream(aliases) << "BYURI = " << Server().Uri() << "\n";
    setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
    TQuery query(nullptr);
    query.DatabaseName = "byuri";  // alias names in any case
    query.SQL->SetText("SELECT * FROM employee");
    query.Open();
    EXPECT_EQ(query.RecordCount(), kSampleEmployees);
}

TEST_F(Postgres, AnAliasThatCarriesAPasswordIsRefusedAndNothingConnects) {
    const std::string aliases = (Server().Folder() / "secret-aliases").string();
    for (const char* value : {"postgresql://desklab:hunter2@localhost/bcdemos",
                                     "host=/tmp dbname=bcdemos password=hunter2",
                                     "postgresql://localhost/bcdemos?password=hunter2"}) {
        std::ofstream(aliases) << "SECRET = " << value << "\n";
        setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
        try {
            ResolveAlias("SECRET");
            ADD_FAILURE() << "accepted " << value;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Category(), ecPasswordInAlias) << value;
            EXPECT_NE(e.Errors(0).Message.find("pgpass"), String::npos) << e.Errors(0).Message;
            EXPECT_NE(e.Errors(0).Message.find("secret-aliases:1"), String::npos) << e.Errors(0).Message;
            EXPECT_EQ(e.Errors(0).Message.find("hunter2"), String::npos) << e.Errors(0).Message;
        }
    }
}

TEST_F(Postgres, AServerStoppedUnderAnOpenDatabaseIsAClearErrorAndALaterOpeningReconnects) {
    TQuery query(nullptr);
    Use(query, "SELECT * FROM employee");
    query.Open();
    Server().Stop();
    TQuery second(nullptr);
    Use(second, "SELECT * FROM customer");
    const EDBEngineError lost = OpenFailure(second);
    EXPECT_EQ(lost.Category(), ecCannotOpen) << lost.Errors(0).Message;
    EXPECT_TRUE(query.Active());  // what it holds stays
    Server().Start();
    second.Open();
    EXPECT_EQ(second.RecordCount(), kSampleCustomers);
}
}  // namespace
