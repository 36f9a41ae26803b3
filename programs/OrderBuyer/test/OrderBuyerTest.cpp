// OrderBuyer in its window, on a copy of the sample database: the upper grid
// shows the customer of the order the lower grid stands on, as the user
// moves over the orders, inserts one and edits its fields.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Query5.h"
#include "TabsData.h"
#include "platform/forms/Application.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/SampleCopy.h"

namespace {
// Counts the openings of the customer query and keeps what each showed.
class CustomerProbe : public TDataLink {
public:
    // One entry for each opening, oldest first. Tests that count openings clear it just before the
    // keys they measure.
    std::vector<String> shown;  // the customer number, or "" for no customer
    // The data module closes the query and opens it again, and both changes arrive here. Returning
    // while the link is inactive drops the close, so one rerun adds one entry.
    void ActiveChanged() override {
        if (!Active()) return;
        shown.push_back(DataSet()->IsEmpty() ? String() : DataSet()->FieldByName("CustNo")->AsString());
    }
};

// Each test runs the real window and data module in this process and drives them by keys. The
// database copy is a member, so it exists before SetUp opens any table.
class OrderBuyer : public testing::Test {
protected:
    void SetUp() override {
        // As the start-up table says: the window, then the data module.
        Application->CreateForm(Form5);
        Application->CreateForm(DataModule1);
        Form5->Show();
        Application->ProcessMessages();
        // The probe can be attached only now, since its source belongs to the data module.
        probe.SetDataSource(DataModule1->CustomerSource);
    }
    void TearDown() override {
        // Detached before the data module is freed, so the probe, which lives on until the fixture
        // goes, keeps no link to a destroyed source.
        probe.SetDataSource(nullptr);
        Free(DataModule1);
        DataModule1 = nullptr;
        Free(Form5);
        Form5 = nullptr;
    }

    static TTable* Orders() { return DataModule1->OrdersTable; }
    static TQuery* Customer() { return DataModule1->CustomerQuery; }
    // Finds the column by field name, so the tests don't depend on the column order. An unknown
    // name leaves the selection where it was.
    static void OnOrdersColumn(const String& field) {
        TDBGrid* grid = Form5->DBGrid2;
        for (int c = 0; c < grid->Columns()->Count(); ++c)
            if (grid->Columns()->Items(c)->FieldName == field) grid->SetSelectedIndex(c);
    }
    // The customer number the upper grid shows, "" when it shows none.
    static String ShownCustomer() {
        // With no row shown there is no cell to read, so the empty case is settled before
        // CellText.
        if (Form5->DBGrid1->RowsShown() == 0) return {};
        return Form5->DBGrid1->CellText(0, 0);
    }
    // Writes through a connection of its own, behind the program's back: an open table has to be
    // refreshed to show the change. It returns void because ASSERT_EQ leaves the function by a
    // plain return.
    void Exec(const char* sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(sample.Path().c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    // Gives the first column of the first row, read past the program's own data classes. No row or
    // a failed step gives -1, which a count can't be.
    long long Scalar(const char* sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(sample.Path().c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        const long long value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    SampleCopy sample;
    CustomerProbe probe;
};

TEST_F(OrderBuyer, TheFirstOrdersCustomerIsShownAtStartAndTheOrdersHaveTheFocus) {
    const long long first = Scalar("SELECT CustNo FROM orders ORDER BY OrderNo LIMIT 1");
    // The table opens in OrderNo order, so record 1 is the order the SQL above picks with the
    // lowest number.
    EXPECT_EQ(Orders()->RecNo(), 1);
    EXPECT_EQ(Orders()->FieldByName("CustNo")->AsInteger(), first);
    EXPECT_TRUE(Customer()->Active());
    EXPECT_TRUE(Customer()->Prepared());
    ASSERT_EQ(Form5->DBGrid1->RowsShown(), 1);
    EXPECT_EQ(Customer()->FieldByName("CustNo")->AsInteger(), first);
    EXPECT_EQ(Form5->DBGrid1->CellText(1, 0),
              Customer()->FieldByName("Company")->DisplayText());
    // Equal when there are at least as many orders as the grid has room for.
    EXPECT_EQ(Form5->DBGrid2->RowsShown(), Form5->DBGrid2->VisibleRowCount());
    EXPECT_TRUE(Form5->DBGrid2->Focused());
}

TEST_F(OrderBuyer, EachMoveOverTheOrdersRunsTheQueryOnceForThatOrdersCustomer) {
    // The cursor starts on record 1, so step 0 ends on record 2 and step 5 on record 7. Clearing
    // inside the loop makes a second run of the query within one move fail at that step.
    for (int step = 0; step < 6; ++step) {
        probe.shown.clear();
        PressKey(Qt::Key_Down);
        ASSERT_EQ(probe.shown.size(), 1u) << step;
        EXPECT_EQ(Orders()->RecNo(), step + 2);
        EXPECT_EQ(ShownCustomer(), Orders()->FieldByName("CustNo")->DisplayText()) << step;
    }
}

TEST_F(OrderBuyer, SeveralOrdersOfOneCustomerShowTheSameCustomerEachTime) {
    // OFFSET 3 picks the fourth lowest customer number. The update gives it to the second to fifth
    // orders (LIMIT 4 OFFSET 1), leaving the first, where the cursor stands, as it was.
    const long long customer = Scalar("SELECT CustNo FROM customer ORDER BY CustNo LIMIT 1 OFFSET 3");
    Exec(("UPDATE orders SET CustNo = " + std::to_string(customer) +
          " WHERE OrderNo IN (SELECT OrderNo FROM orders ORDER BY OrderNo LIMIT 4 OFFSET 1)").c_str());
    Orders()->Refresh();
    // Cleared after the refresh, so a query run caused by the refresh itself isn't counted.
    probe.shown.clear();
    for (int step = 0; step < 4; ++step) PressKey(Qt::Key_Down);
    // Four entries, though the parameter has the same value each time: the handler doesn't compare
    // it with the last one.
    EXPECT_EQ(probe.shown, std::vector<String>(4, std::to_string(customer)));
    EXPECT_EQ(ShownCustomer(), std::to_string(customer));
}

TEST_F(OrderBuyer, AnOrderOfNoKnownCustomerLeavesTheUpperGridEmptyWithoutAMessage) {
    DialogRecorder dialogs;
    // The order count bounds the walk. If no order has the orphan number, the loop still ends and
    // the assertion after it reports that.
    for (int step = 0; step < kSampleOrders && Orders()->FieldByName("CustNo")->AsFloat() != kOrphanCustNo; ++step)
        PressKey(Qt::Key_Down);
    ASSERT_EQ(Orders()->FieldByName("CustNo")->AsFloat(), kOrphanCustNo);
    // An unmatched number is a successful query with no rows, so the query stays open and the
    // error display isn't reached.
    EXPECT_TRUE(Customer()->Active());
    EXPECT_TRUE(Customer()->IsEmpty());
    EXPECT_EQ(Form5->DBGrid1->RowsShown(), 0);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    PressKey(Qt::Key_Down);  // the next order brings its customer back
    EXPECT_EQ(ShownCustomer(), Orders()->FieldByName("CustNo")->DisplayText());
}

TEST_F(OrderBuyer, ANewOrderEmptiesTheCustomerUntilItsCustNoIsTyped) {
    const String customer = std::to_string(Scalar("SELECT CustNo FROM customer ORDER BY CustNo DESC LIMIT 1"));
    // The new row's CustNo is blank and reads as 0, which matches no customer, so the upper grid
    // empties.
    PressKey(Qt::Key_Insert);
    EXPECT_EQ(Orders()->State(), dsInsert);
    EXPECT_EQ(Form5->DBGrid1->RowsShown(), 0);
    OnOrdersColumn("CustNo");
    TypeText(customer);
    EXPECT_EQ(Form5->DBGrid1->RowsShown(), 0);  // still in the editor
    // Leaving the cell moves the text into the field. That is the data change that reruns the
    // query, while the order itself is still unposted.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(ShownCustomer(), customer);
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Escape);  // the new row goes, and the first order's customer comes back
    EXPECT_EQ(Orders()->State(), dsBrowse);
    EXPECT_EQ(ShownCustomer(), Orders()->FieldByName("CustNo")->DisplayText());
}

TEST_F(OrderBuyer, EditingAnotherFieldRunsTheQueryAgainForTheSameCustomer) {
    const String customer = ShownCustomer();
    OnOrdersColumn("ShipVIA");
    probe.shown.clear();
    TypeText("Boat");
    PressKey(Qt::Key_Tab);
    // The handler ignores which field changed, so a new ShipVIA reruns the query too: one run for
    // the finished cell, none for the four letters typed.
    EXPECT_EQ(probe.shown, std::vector<String>{customer});
    EXPECT_EQ(Orders()->State(), dsEdit);
    // Return posts the row. Until then the table is in dsEdit and the file still holds the old
    // value.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Scalar("SELECT count(*) FROM orders WHERE ShipVIA = 'Boat'"), 1);
    EXPECT_EQ(ShownCustomer(), customer);
}

TEST_F(OrderBuyer, ANewOrderWithoutEmpNoIsRefusedAndStaysAsTyped) {
    const String customer = std::to_string(Scalar("SELECT CustNo FROM customer ORDER BY CustNo LIMIT 1"));
    const long long orders = Scalar("SELECT count(*) FROM orders");
    DialogRecorder dialogs;
    PressKey(Qt::Key_Insert);
    OnOrdersColumn("OrderNo");
    TypeText("99001");
    PressKey(Qt::Key_Tab);
    TypeText(customer);
    // CustNo is still in the editor here, so Return has to store it in the field before trying to
    // post. The upper grid showing this customer afterwards proves that the first part happened
    // although the post was refused.
    PressKey(Qt::Key_Return);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // rfind from position 0 matches at the start or not at all, so this checks the beginning of
    // the message and leaves its ending open.
    EXPECT_EQ(dialogs.Texts()[0].rfind("Поле EmpNo должно иметь значение", 0), 0u) << dialogs.Texts()[0];
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(Orders()->State(), dsInsert);
    EXPECT_EQ(Orders()->FieldByName("OrderNo")->AsInteger(), 99001);
    EXPECT_EQ(Form5->DBGrid2->EditorText(), customer);
    EXPECT_EQ(ShownCustomer(), customer);
    // Compared with the count taken before the insert: the refused row didn't reach the database.
    EXPECT_EQ(Scalar("SELECT count(*) FROM orders"), orders);
}
}  // namespace
