// Aliases and table names: every way of naming a table reaches the same one,
// and what cannot be reached is refused with an error that names it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// The CustNo of every row, in order.
std::vector<double> Keys(TDataSet& data) {
    std::vector<double> keys;
    for (data.First(); !data.Eof(); data.Next()) keys.push_back(data.FieldByName("CustNo")->AsFloat());
    return keys;
}

String AllMessages(const EDBEngineError& e) {
    String text;
    for (int i = 0; i < e.ErrorCount(); ++i) text += e.Errors(i).Message + "\n";
    return text;
}

const std::vector<double> kAllCustomers{1221, 1231, 1351, 1354};

TEST(Reach, TableComponentsNameTablesByFileNameInAnyCase) {
    TestDatabase db;
    for (const char* name : {"customer.db", "CUSTOMER.DB", "Customer", "customer.DBF"}) {
        TTable table(nullptr);
        table.DatabaseName = "testdb";  // aliases match without regard to case
        table.TableName = name;
        table.Open();
        EXPECT_EQ(Keys(table), kAllCustomers) << name;
    }
}

// A table's description is kept between openings, but not past a change of
// any definition, whoever makes it.
TEST(Reach, ADefinitionChangedByAnotherProgramIsReadAnewAtTheNextOpening) {
    TestDatabase db;
    TTable employees(nullptr), customers(nullptr);
    employees.DatabaseName = customers.DatabaseName = TestDatabase::kAlias;
    employees.TableName = "employee.db";
    customers.TableName = "customer.db";
    employees.Open();
    customers.Open();  // holds the database, and with it what was described
    employees.Close();
    db.Exec("ALTER TABLE employee ADD COLUMN Nick VARCHAR(10)");
    db.Exec("CREATE INDEX ByNick ON employee (Nick COLLATE NOCASE)");
    employees.IndexName = "ByNick";
    employees.Open();
    ASSERT_NE(employees.FindField("Nick"), nullptr);
    EXPECT_EQ(employees.FindField("Nick")->Size(), 10);
    employees.Close();
    db.Exec("DROP TABLE employee");
    EXPECT_THROW(employees.Open(), EDBEngineError);
    customers.Close();
    customers.Open();
    EXPECT_EQ(Keys(customers), kAllCustomers);
}

TEST(Reach, StatementsNameTablesBareOrAsQuotedFileNames) {
    TestDatabase db;
    for (const char* sql : {"SELECT * FROM Customer", "SELECT * FROM \"customer.db\"",
                            "SELECT * FROM \"CUSTOMER.DB\" ORDER BY CustNo", "select * from CUSTOMER"}) {
        TQuery query(nullptr);
        query.DatabaseName = TestDatabase::kAlias;
        query.SQL->Add(sql);
        query.Open();
        EXPECT_EQ(Keys(query), kAllCustomers) << sql;
    }
}

TEST(Reach, QuotedTextThatIsNotATableNameStaysAsWritten) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT '\"customer.db\"' AS Quoted, \"CustNo\" FROM \"Customer.db\" -- \"orders.db\"");
    query.Open();
    EXPECT_EQ(query.FieldByName("Quoted")->AsString(), "\"customer.db\"");
    EXPECT_EQ(query.RecordCount(), 4);
}

struct Refusal {
    const char* what;
    std::function<void(TestDatabase&)> arrange;
    const char* alias;
    const char* table;
    TDBErrorCategory category;
    std::function<String(TestDatabase&)> named;  // the text the message must hold
};

TEST(Reach, WhatCannotBeReachedIsRefusedNamingIt) {
    const std::vector<Refusal> cases = {
        {"unknown alias", [](TestDatabase&) {}, "NOSUCHALIAS", "customer.db", ecUnknownAlias,
         [](TestDatabase&) { return String("NOSUCHALIAS"); }},
        {"missing file", [](TestDatabase& d) { std::filesystem::remove(d.Path()); }, "TESTDB", "customer.db",
         ecMissingDatabase, [](TestDatabase& d) { return d.Path(); }},
        {"not a database",
         [](TestDatabase& d) { std::ofstream(d.Path(), std::ios::trunc) << String(4096, 'x'); }, "TESTDB",
         "customer.db", ecNotADatabase, [](TestDatabase& d) { return d.Path(); }},
        {"unknown table", [](TestDatabase&) {}, "TESTDB", "nowhere.db", ecUnknownTable,
         [](TestDatabase&) { return String("nowhere.db"); }},
        {"broken aliases file",
         [](TestDatabase& d) { std::ofstream(d.Dir() + "/aliases") << "TESTDB test.db\n"; }, "TESTDB",
         "customer.db", ecAliasFile, [](TestDatabase& d) { return d.Dir() + "/aliases"; }},
        {"missing aliases file", [](TestDatabase& d) { std::filesystem::remove(d.Dir() + "/aliases"); }, "TESTDB",
         "customer.db", ecAliasFile, [](TestDatabase& d) { return d.Dir() + "/aliases"; }},
        {"aliases file that is a folder",
         [](TestDatabase& d) {
             std::filesystem::remove(d.Dir() + "/aliases");
             std::filesystem::create_directory(d.Dir() + "/aliases");
         },
         "BCDEMOS", "employee.db", ecAliasFile, [](TestDatabase& d) { return d.Dir() + "/aliases"; }},
        {"aliases file that is a named pipe",  // refused at once, not waited on
         [](TestDatabase& d) {
             std::filesystem::remove(d.Dir() + "/aliases");
             ASSERT_EQ(mkfifo((d.Dir() + "/aliases").c_str(), 0600), 0);
         },
         "TESTDB", "customer.db", ecAliasFile, [](TestDatabase& d) { return d.Dir() + "/aliases"; }},
        {"aliases file beyond a megabyte",
         [](TestDatabase& d) {
             std::ofstream(d.Dir() + "/aliases") << "TESTDB = test.db\n" << String(1 << 20, '#') << "\n";
         },
         "TESTDB", "customer.db", ecAliasFile, [](TestDatabase& d) { return d.Dir() + "/aliases"; }},
    };
    for (const Refusal& c : cases) {
        TestDatabase db;
        c.arrange(db);
        TTable table(nullptr);
        table.DatabaseName = c.alias;
        table.TableName = c.table;
        try {
            table.Open();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Category(), c.category) << c.what;
            EXPECT_NE(AllMessages(e).find(c.named(db)), String::npos) << c.what << ": " << AllMessages(e);
        }
        EXPECT_FALSE(table.Active()) << c.what;
    }
}

TEST(Reach, ADamagedAliasesFileIsQuotedShortAndCleanWithItsLineNumber) {
    TestDatabase db;
    std::ofstream(db.Dir() + "/aliases") << "# aliases\n" << TestDatabase::kAlias << " = test.db\n"
                                         << "\x01\x1b[2J\xff\xfe\xd0\xba\xd0\xbe\xd1\x82" << String(300, 'y') << "\n";
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "customer.db";
    try {
        table.Open();
        ADD_FAILURE() << "opened";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecAliasFile);
        const String message = e.Errors(0).Message;
        EXPECT_NE(message.find(db.Dir() + "/aliases:3: \"\\x01\\x1B[2J\\xFF\\xFEкот" + String(30, 'y') + "…\""),
                  String::npos)
            << message;
        for (unsigned char c : message) EXPECT_GE(c, 0x20) << message;
        EXPECT_EQ(message.find("\xff"), String::npos);
    }
}

TEST(Reach, AFailedOpenCreatesNoFile) {
    TestDatabase db;
    std::filesystem::remove(db.Path());
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "customer.db";
    EXPECT_THROW(table.Open(), EDBEngineError);
    EXPECT_FALSE(std::filesystem::exists(db.Path()));
}
}  // namespace
