// The built sample database, reached as the programs reach it: by the alias
// BCDEMOS with nothing configured. Its tables have the fields and indexes of
// the schema, and its rows meet what the programs rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/data/Aliases.h"
#include "platform/data/Query.h"
#include "platform/graphics/BmpCodec.h"
#include "sampledb/SampleData.h"
#include "sampledb/SampleSchema.h"
#include "testing/TempFolder.h"
#include "testing/WorkFolder.h"

namespace {
// Gives each test the alias in its unconfigured state, and two helpers that run a statement
// through TQuery, the same route the programs take.
class SampleDatabase : public testing::Test {
protected:
    void SetUp() override {
        // Two tests in this file set the variable and unset it in their last line; clearing it
        // here keeps a test that stopped early from affecting the next.
        unsetenv("DESKLAB_ALIASES");
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
    }

    // The first column of a statement's rows, as numbers.
    static std::vector<double> Numbers(const String& sql) {
        TQuery query(nullptr);
        query.DatabaseName = "BCDEMOS";
        query.SQL->Add(sql);
        query.Open();
        std::vector<double> values;
        // Counts pass through double, which holds whole numbers exactly up to 2 to the 53rd, so
        // the tests can compare them for equality.
        for (; !query.Eof(); query.Next()) values.push_back(query.Fields(0)->AsFloat());
        return values;
    }
    // With no rows, at(0) throws and the test fails instead of reading past the end.
    static double Number(const String& sql) { return Numbers(sql).at(0); }
};

TEST_F(SampleDatabase, EveryTableOpensWithTheFieldsAndIndexesOfItsDefinition) {
    for (const TSampleTable& t : SampleTables()) {
        TTable table(nullptr);
        table.DatabaseName = "BCDEMOS";
        table.TableName = t.FileName;
        // The definitions must be stored before Open, which is what compares them with the table.
        StoreSampleDefs(table, t.Name);  // opening checks kinds, sizes, required fields and indexes
        table.Open();
        // An assertion and not an expectation, because the loop below indexes the table's fields
        // by the definition's count.
        ASSERT_EQ(table.FieldCount(), static_cast<int>(t.Fields.size())) << t.Name;
        for (size_t i = 0; i < t.Fields.size(); ++i) {
            TField* f = table.Fields(static_cast<int>(i));
            EXPECT_EQ(f->FieldName(), t.Fields[i].Name) << t.Name;
            EXPECT_EQ(f->DataType(), t.Fields[i].DataType) << f->FieldName();
            EXPECT_EQ(f->Size(), t.Fields[i].Size) << f->FieldName();
            EXPECT_EQ(f->Required(), t.Fields[i].Required) << f->FieldName();
        }
        for (const TIndexDef& index : t.Indexes) {
            if (index.Primary) continue;
            // The table is closed and opened again for each secondary index, so that Open has to
            // find that index by its name.
            table.Close();
            table.IndexName = index.Name;
            EXPECT_NO_THROW(table.Open()) << index.Name;
        }
    }
}

TEST_F(SampleDatabase, TheNamesThePartsUseReachTheSameTables) {
    const double employees = Number("SELECT count(*) FROM Employee");
    EXPECT_EQ(employees, kSampleEmployees);
    EXPECT_EQ(Number("SELECT count(*) FROM \"Employee.db\""), employees);
    // The same table must be found by file name in lower and in upper case; the statements above
    // reach it without the extension and with it.
    for (const char* file : {"employee.db", "EMPLOYEE.DB"}) {
        TTable table(nullptr);
        table.DatabaseName = "BCDEMOS";
        table.TableName = file;
        table.Open();
        EXPECT_EQ(table.RecordCount(), employees) << file;
    }
    EXPECT_EQ(Number("SELECT count(*) FROM Customer"), kSampleCustomers);
    EXPECT_EQ(Number("SELECT count(*) FROM \"customer.db\""), kSampleCustomers);
}

TEST_F(SampleDatabase, TheRowsMeetWhatTheProgramsNeed) {
    // Customers with orders and without; an order of no customer.
    EXPECT_EQ(Number("SELECT count(*) FROM customer c WHERE NOT EXISTS (SELECT 1 FROM orders o WHERE o.CustNo = c.CustNo)"),
              kCustomersWithoutOrders);
    // At least twenty customers have three orders or more, enough for a detail grid to show
    // several rows.
    EXPECT_GE(Number("SELECT count(*) FROM customer c WHERE (SELECT count(*) FROM orders o WHERE o.CustNo = c.CustNo) > 2"), 20);
    // Comparing the whole list demands exactly one such order: a second one would fail even with
    // the same customer number.
    EXPECT_EQ(Numbers("SELECT CustNo FROM orders WHERE CustNo NOT IN (SELECT CustNo FROM customer)"),
              std::vector<double>{kOrphanCustNo});
    EXPECT_EQ(Number("SELECT count(*) FROM orders WHERE EmpNo NOT IN (SELECT EmpNo FROM employee)"), 0);
    // A spread of salaries; none at or below zero.
    EXPECT_LT(Number("SELECT min(Salary) FROM employee"), 20000);
    EXPECT_GT(Number("SELECT max(Salary) FROM employee"), 90000);
    EXPECT_GE(Number("SELECT count(DISTINCT Salary) FROM employee"), 35);
    EXPECT_EQ(Number("SELECT count(*) FROM employee WHERE Salary <= 0"), 0);
    // Last names under many letters, none under Q and X (the letters an empty
    // tab shows with), one with a small initial.
    EXPECT_GE(Number("SELECT count(DISTINCT substr(LastName, 1, 1)) FROM employee"), 20);
    // GLOB, unlike LIKE, tells upper case from lower, so each letter is asked for in both.
    for (const char* letter : {"Q", "q", "X", "x"})
        EXPECT_EQ(Number(String("SELECT count(*) FROM employee WHERE LastName GLOB '") + letter + "*'"), 0) << letter;
    // The class [a-z] matches a lower-case initial only, and exactly one employee must have it.
    EXPECT_EQ(Number("SELECT count(*) FROM employee WHERE LastName GLOB '[a-z]*'"), 1);
    // Populations on both sides of a typical limit.
    EXPECT_GE(Number("SELECT count(*) FROM Country WHERE Population < 1000000"), 2);
    EXPECT_GE(Number("SELECT count(*) FROM Country WHERE Population > 100000000"), 2);
}

// A value of a field's kind, for the fields a row cannot do without.
Variant SomeValue(const TFieldDef& field) {
    switch (field.DataType) {
        case ftInteger: return Variant(7);
        case ftFloat:
        case ftCurrency: return Variant(7.0);
        default: return Variant("Q");
    }
}

TEST_F(SampleDatabase, NoPrimaryKeyTakesAnEmptyValueThroughATableOrAStatement) {
    WorkFolder folder("desklab-sample-keys");
    // The test adds rows, so it works on a copy and leaves the built sample as it was.
    std::filesystem::copy_file(ResolveAlias(kSampleAlias), folder.Path() / "keys.db");
    // The stream is a temporary that is closed at the end of this statement, so the alias file is
    // complete before anything reads it.
    std::ofstream(folder.Path() / "aliases") << "KEYS = keys.db\n";
    setenv("DESKLAB_ALIASES", (folder.Path() / "aliases").c_str(), 1);
    int keyed = 0;
    for (const TSampleTable& t : SampleTables()) {
        const auto primary = std::find_if(t.Indexes.begin(), t.Indexes.end(), [](const TIndexDef& i) { return i.Primary; });
        // Tables without a primary key have nothing to check; the count of keyed ones is verified
        // at the end.
        if (primary == t.Indexes.end()) continue;
        ++keyed;
        TTable table(nullptr);
        table.DatabaseName = "KEYS";
        table.TableName = t.FileName;
        table.Open();
        const int rows = table.RecordCount();
        // Fields is used here as the name of one field, so a primary key is expected to have a
        // single column.
        const bool rowId = table.FieldByName(primary->Fields)->DataType() == ftInteger;
        // A row with a name and whatever else it needs, but no key.
        const TFieldDef& name = *std::find_if(t.Fields.begin(), t.Fields.end(), [&](const TFieldDef& f) {
            // A keyed table needs a string field besides its key for this search to find.
            return f.DataType == ftString && f.Name != primary->Fields;
        });
        // The same row is prepared twice, as a pending record and as a statement. With a further
        // required field Total, the statement would read (Name, Total) VALUES ('Q', 7).
        String names = name.Name, values = "'Q'";
        table.Append();
        table.FieldByName(name.Name)->SetValue(SomeValue(name));
        for (const TFieldDef& f : t.Fields) {
            // The key must not be marked required in the definition, or it would be filled here
            // and the row would no longer lack one.
            if (!f.Required) continue;
            table.FieldByName(f.Name)->SetValue(SomeValue(f));
            names += ", " + f.Name;
            values += ", 7";
        }
        TQuery insert(nullptr);
        insert.DatabaseName = "KEYS";
        insert.SQL->Add("INSERT INTO " + String(t.Name) + " (" + names + ") VALUES (" + values + ")");
        if (rowId) {
            // An integer key is the row's own number: an empty one is numbered.
            table.Post();
            // The number the engine gave must be readable in the posted record, not just stored.
            EXPECT_FALSE(table.FieldByName(primary->Fields)->IsNull()) << t.Name;
            insert.ExecSQL();
            // The statement's row was added outside this table object, so the count is taken after
            // a refresh: one row from Post and one from the statement, 40 becoming 42.
            table.Refresh();
            EXPECT_EQ(table.RecordCount(), rows + 2) << t.Name;
            continue;
        }
        // The first round shows that an empty key is refused in itself and not as the duplicate of
        // an earlier one. The second shows that a refusal leaves both the check and the pending
        // record as they were.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                table.Post();
                // Reached only when Post returns normally; a refusal jumps to the handler, which
                // also checks that the key was the reason.
                ADD_FAILURE() << t.Name << ": posted with an empty key";
            } catch (const EDBEngineError& e) {
                EXPECT_EQ(e.Category(), ecKeyViolation) << t.Name << ": " << e.Errors(0).Message;
            }
            try {
                insert.ExecSQL();
                ADD_FAILURE() << t.Name << ": inserted with an empty key";
            } catch (const EDBEngineError& e) {
                EXPECT_EQ(e.Category(), ecKeyViolation) << t.Name << ": " << e.Errors(0).Message;
            }
        }
        // The refused record is still being inserted and must be dropped before the rows are read
        // again and counted.
        table.Cancel();
        table.Refresh();
        EXPECT_EQ(table.RecordCount(), rows) << t.Name;
    }
    // Keeps the test from passing by skipping: four tables must have gone through the checks.
    EXPECT_EQ(keyed, 4);
    unsetenv("DESKLAB_ALIASES");
}

TEST_F(SampleDatabase, ClientsCarryBitmapPicturesAndOneHasNone) {
    TTable clients(nullptr);
    clients.DatabaseName = "BCDEMOS";
    clients.TableName = "clients.dbf";
    clients.Open();
    int pictures = 0, empty = 0;
    std::vector<TBytes> seen;
    for (; !clients.Eof(); clients.Next()) {
        TField* image = clients.FieldByName("IMAGE");
        // A client without a picture has a null field, which is counted and not decoded.
        if (image->IsNull()) {
            ++empty;
            continue;
        }
        const Dib picture = DecodeBmp(image->AsBytes(), "IMAGE");
        EXPECT_GT(picture.width, 32);
        EXPECT_LE(picture.width, 98);  // fits the card's image box
        EXPECT_LE(picture.height, 98);
        // Each picture is compared with all those before it, so no two clients may share one.
        for (const TBytes& other : seen) EXPECT_NE(other, image->AsBytes());
        seen.push_back(image->AsBytes());
        ++pictures;
    }
    // Together with the one empty field this accounts for all the clients: with 10 of them, 9
    // pictures.
    EXPECT_EQ(pictures, kSampleClients - 1);
    EXPECT_EQ(empty, 1);
}

TEST(SampleGenerator, TheSameRowsComeOutEveryTime) {
    const TempFolder folder("desklab-sampledb-twice");
    const auto& dir = folder.Path();
    // Reads in binary mode, so the comparison below is of the files' exact bytes.
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    WriteSampleDatabase((dir / "a.db").string());
    WriteSampleDatabase((dir / "b.db").string());
    // Two runs must give identical files, so a clock value or an unseeded random number in the
    // generator would show here.
    EXPECT_EQ(bytes(dir / "a.db"), bytes(dir / "b.db"));
    // The checks below tie these counts to employees, customers, orders and clients, in that
    // order.
    WriteLargeDatabase((dir / "large.db").string(), {500, 60, 70, 30});
    setenv("DESKLAB_ALIASES", (dir / "aliases").c_str(), 1);
    std::ofstream(dir / "aliases") << "LARGE = large.db\n";
    TQuery query(nullptr);
    query.DatabaseName = "LARGE";
    query.SQL->Add("SELECT (SELECT count(*) FROM employee) * 1000000 + (SELECT count(*) FROM customer) * 1000 + "
                   "(SELECT count(*) FROM orders)");
    query.Open();
    // Three counts packed in one number: 500 * 1000000 + 60 * 1000 + 70 = 500060070. Customers and
    // orders must stay below 1000 to keep to their own digits.
    EXPECT_EQ(query.Fields(0)->AsFloat(), 500060070.0);
    query.Close();
    // The first twelve clients and the last twelve have the sample's photos,
    // but the fifth of each twelve; many share one.
    query.SQL->SetText("SELECT count(*), count(IMAGE), count(DISTINCT IMAGE), count(INTERESTS) FROM clients");
    query.Open();
    EXPECT_EQ(query.Fields(0)->AsInteger(), 30);
    // count of a column skips nulls. Of 30 clients the first and last twelve make 24, less numbers
    // 5 and 23, which leaves 22 pictures.
    EXPECT_EQ(query.Fields(1)->AsInteger(), 22);
    // Each twelve uses the same 12 - 1 = 11 photos, so the 22 pictures hold 11 different ones.
    EXPECT_EQ(query.Fields(2)->AsInteger(), 11);
    EXPECT_EQ(query.Fields(3)->AsInteger(), 28);
    query.Close();
    unsetenv("DESKLAB_ALIASES");
}
}  // namespace
