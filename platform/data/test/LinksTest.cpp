// What follows a data set: data sources and their links, master-detail
// tables, filters, and controls held back while a data set changes.
#include <gtest/gtest.h>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Walks the data set itself, not a copy, so it leaves the cursor past the last row. A caller that
// needs a current row afterwards has to move there again.
std::vector<int> Column(TDataSet& data, const char* field) {
    std::vector<int> values;
    for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field)->AsInteger());
    return values;
}

// Records what a link is told.
class Recorder : public TDataLink {
public:
    // Kept in the order of arrival, so a test compares sequence and number of notices at once.
    std::vector<String> heard;
    void ActiveChanged() override { heard.push_back(Active() ? "open" : "closed"); }
    void DataSetChanged() override { heard.push_back("changed"); }
    void DataSetScrolled(int distance) override { heard.push_back("scrolled " + IntToStr(distance)); }
    // A null field is written down as an empty name.
    void RecordChanged(TField* field) override { heard.push_back("field " + (field ? field->FieldName() : "")); }
    void EditingChanged() override { heard.push_back("editing"); }
};

TEST(Links, ADataSourceTellsItsLinksAndItsHandlerWhatHappens) {
    TestDatabase db;
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "orders.db";
    TDataSource source(nullptr);
    source.SetDataSet(&table);
    Recorder link;
    link.SetDataSource(&source);
    std::vector<String> changes;
    // A null field means the record as a whole may have changed; it is noted as "-".
    source.OnDataChange = [&](TObject* sender, TField* field) {
        EXPECT_EQ(sender, &source);
        changes.push_back(field ? field->FieldName() : "-");
    };
    // Connecting the link may already have told it something; the comparison starts from the
    // opening.
    link.heard.clear();

    table.Open();
    table.Next();
    table.Next();
    table.Edit();
    table.FieldByName("CustNo")->SetAsInteger(1221);
    table.Cancel();
    table.Last();
    table.Close();
    // Cancel gives two notices, "editing" for the state and "changed" for the restored record.
    // Last goes from the third row to the fifth, hence "scrolled 2".
    EXPECT_EQ(link.heard, (std::vector<String>{"open", "scrolled 1", "scrolled 1", "editing", "field CustNo", "editing",
                                               "changed", "scrolled 2", "closed"}));
    // The handler hears less than the link: neither the two editing notices nor the closing reach
    // it. Nine notices to the link leave six calls, one of them naming a field.
    EXPECT_EQ(changes, (std::vector<String>{"-", "-", "-", "CustNo", "-", "-"}));
}

// While controls are disabled nothing reaches the link; EnableControls then sends one notice that
// sums up what happened in between.
TEST(Links, ControlsHeldBackCatchUpOnceAtTheEnd) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    query.SQL->Add("SELECT * FROM employee");
    TDataSource source(nullptr);
    source.SetDataSet(&query);
    Recorder link;
    link.SetDataSource(&source);
    query.Open();
    link.heard.clear();

    query.DisableControls();
    // The statement is replaced between closing and opening, so the link would hear "closed" and
    // "open" here if it were not held back.
    query.Close();
    query.SQL->Clear();
    query.SQL->Add("SELECT * FROM employee ORDER BY Salary");
    query.Open();
    query.Next();
    EXPECT_TRUE(link.heard.empty());
    query.EnableControls();
    // The query was open before and is open again, yet the link must learn of it, since the rows
    // behind it are new. The move by Next adds no notice of its own.
    EXPECT_EQ(link.heard, (std::vector<String>{"open"}));
    query.DisableControls();
    query.Next();
    query.EnableControls();
    // This time the data set stayed open and just moved, so the catch-up is "changed", not a
    // second "open" and not "scrolled 1".
    EXPECT_EQ(link.heard, (std::vector<String>{"open", "changed"}));
}

TEST(Links, ADetailTableHoldsOnlyTheMastersRows) {
    TestDatabase db;
    TTable customers(nullptr), orders(nullptr);
    TDataSource customerSource(nullptr);
    customers.DatabaseName = orders.DatabaseName = TestDatabase::kAlias;
    customers.TableName = "customer.db";
    orders.TableName = "orders.db";
    // The detail is tied to the master by the index on CustNo together with the field named in
    // MasterFields.
    orders.IndexName = "CustNo";
    orders.MasterFields = "CustNo";
    orders.SetMasterSource(&customerSource);
    // The source gets its data set after the detail was attached to it; the link works in this
    // order too.
    customerSource.SetDataSet(&customers);
    customers.Open();
    orders.Open();

    // One entry for each of the first four customers in table order. The third has two orders, the
    // fourth none.
    const std::vector<std::vector<int>> expected = {{1005}, {1007}, {1003, 1004}, {}};
    customers.First();
    // The detail is not reopened by hand: moving the master is enough to give it the next
    // customer's rows.
    for (const auto& want : expected) {
        EXPECT_EQ(Column(orders, "OrderNo"), want) << customers.FieldByName("CustNo")->AsInteger();
        EXPECT_EQ(orders.RecordCount(), static_cast<int>(want.size()));
        customers.Next();
    }
    // A new detail row takes the master's key.
    customers.First();
    orders.Append();
    EXPECT_EQ(orders.FieldByName("CustNo")->AsInteger(), 1221);
    orders.Cancel();
    // With the master closed there is no key to follow, so the detail shows no rows instead of all
    // orders.
    customers.Close();
    EXPECT_TRUE(orders.IsEmpty());
}

// Its master link leaving as it goes, a detail table opened itself once more
// (and a failure to read would have been thrown out of its destructor).
TEST(Links, ADetailTableGoingAwayOpensNothingAgain) {
    TestDatabase db;
    TTable customers(nullptr);
    TDataSource customerSource(nullptr), orderSource(nullptr);
    customers.DatabaseName = TestDatabase::kAlias;
    customers.TableName = "customer.db";
    customerSource.SetDataSet(&customers);
    customers.Open();
    // Held by pointer so that the table can be destroyed while its master, both sources and the
    // recording link are still alive.
    auto orders = std::make_unique<TTable>(nullptr);
    orders->DatabaseName = TestDatabase::kAlias;
    orders->TableName = "orders.db";
    orders->IndexName = "CustNo";
    orders->MasterFields = "CustNo";
    orders->SetMasterSource(&customerSource);
    orderSource.SetDataSet(orders.get());
    orders->Open();
    Recorder link;
    link.SetDataSource(&orderSource);
    link.heard.clear();
    orders.reset();
    // Exactly one notice: a detail that reopened on losing its master would add an "open" here.
    EXPECT_EQ(link.heard, std::vector<String>{"closed"});
}

// empNos lists the expected rows in table order, and its size is the expected RecordCount.
struct FilterCase {
    const char* filter;
    TFilterOptions options;
    std::vector<int> empNos;
};

TEST(Links, FiltersKeepTheRowsTheyDescribe) {
    // A trailing * matches any ending, so 'L*' finds employees 5 and 12, while 'l*' needs
    // foCaseInsensitive to do so. With foNoPartialCompare the * is an ordinary character and no
    // name matches. Dates are read day first, a comparison with null on a filled field keeps
    // nothing, and a doubled quote stands for one quote inside a constant.
    const std::vector<FilterCase> cases = {
        {"LastName = 'L*'", {}, {5, 12}},
        {"LastName = 'l*'", {}, {}},
        {"LastName = 'l*'", {foCaseInsensitive}, {5, 12}},
        {"LastName = 'L*'", {foNoPartialCompare}, {}},
        {"LastName <> 'L*'", {}, {2, 4, 8, 9, 11}},
        {"Salary >= 40000 and not (FirstName = 'Oskar')", {}, {2, 12}},
        {"Salary = 0 or LastName = 'Yates'", {}, {4, 9}},
        {"HireDate = '28.12.1988'", {}, {2, 4}},
        {"Salary < 25050.5 AND Salary > 0", {}, {5, 8}},
        {"FirstName = null", {}, {}},
        {"[LastName] = 'Novak''s'", {}, {}},
        {"", {}, {2, 4, 5, 8, 9, 11, 12}},
    };
    for (const FilterCase& c : cases) {
        TestDatabase db;
        TTable table(nullptr);
        table.DatabaseName = TestDatabase::kAlias;
        table.TableName = "employee.db";
        table.FilterOptions = c.options;
        table.Open();
        // The filter is set and switched on with the table already open, so the rows have to be
        // chosen anew without another Open.
        table.SetFilter(c.filter);
        table.SetFiltered(true);
        EXPECT_EQ(Column(table, "EmpNo"), c.empNos) << c.filter;
        EXPECT_EQ(table.RecordCount(), static_cast<int>(c.empNos.size())) << c.filter;
    }
}

// A filter is parsed when it is set, and what cannot be parsed or does not fit the fields throws
// EDatabaseError.
TEST(Links, AFilterThatDoesNotReadIsRefusedAndInjectsNothing) {
    TestDatabase db;
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "employee.db";
    table.Open();
    // The doubled quote does not end the constant, so everything up to the last quote is one text
    // to compare with LastName.
    table.SetFilter("LastName = 'x''; DROP TABLE employee; --'");
    table.SetFiltered(true);  // a constant, however odd: bound, not spliced
    EXPECT_TRUE(table.IsEmpty());
    // In turn: no value after the operator, an unknown field, a text compared with a number, an
    // unclosed quote and an unclosed parenthesis.
    for (const char* bad : {"LastName = ", "Nobody = 'x'", "Salary > 'lots'", "LastName = 'x", "(Salary > 1"}) {
        EXPECT_THROW(table.SetFilter(bad), EDatabaseError) << bad;
    }
    EXPECT_TRUE(table.IsEmpty());  // the filter in force stayed
    table.SetFiltered(false);
    // All seven employees are back, which also shows that the DROP TABLE inside the constant was
    // not run.
    EXPECT_EQ(table.RecordCount(), 7);
}
}  // namespace
