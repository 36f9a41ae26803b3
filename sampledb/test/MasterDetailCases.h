/*
 * Compares what a master-detail window shows with what the database itself answers, for whatever
 * Route type the including test supplies. The fixture starts and stops the route around each case;
 * a case then works the window or its datasets and reads the lower grid through ShownOrders,
 * mostly to set it against OrdersOf, which queries the tables without the window's datasets. The
 * suite is type-parameterized: a new case must also be named in the registration at the end, and
 * an including file instantiates the suite with its routes.
 */
#pragma once
// The cases both master-detail programs must pass, one table run over both
// routes (the alias and ODBC). A route names its window and tables:
//   static void Start(); static void Stop();
//   static TMasterDetailWindow* Window(); static TDataSet* Customers(); static TDataSet* Orders();
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

#include "platform/data/Aliases.h"
#include "platform/forms/Application.h"
#include "sampledb/MasterDetailWindow.h"
#include "testing/DialogRecorder.h"
#include "testing/PostgresServer.h"
#include "testing/SampleAliases.h"

namespace master_detail {
// The sample database's own answer, read by SQLite or the server directly.
// Names are quoted, as the server keeps their case only so.
inline std::vector<double> Sql(const std::string& sql) {
    if (SampleOnServer()) {
        std::vector<double> values;
        for (const std::string& value : ServerColumn(ResolveAlias("BCDEMOS"), sql)) values.push_back(std::stod(value));
        return values;
    }
    sqlite3* db = nullptr;
    // Opened read-only, so a check can neither change the sample nor create a missing file.
    sqlite3_open_v2(ResolveAlias("BCDEMOS").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    std::vector<double> values;
    while (sqlite3_step(stmt) == SQLITE_ROW) values.push_back(sqlite3_column_double(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return values;
}

// The orders the lower grid shows, by OrderNo, each checked to be the current customer's.
inline std::vector<double> ShownOrders(TMasterDetailWindow* window, TDataSet* customers) {
    TDBGrid* grid = window->DBGrid2;
    // The display text is what a grid cell is compared with; OrdersOf takes AsString instead, for
    // use inside a statement.
    const String custNo = customers->FieldByName("CustNo")->DisplayText();
    std::vector<double> numbers;
    // Covers just the rows on the screen, so a caller with a longer list must cut it to the grid's
    // height. Column 0 holds OrderNo and column 1 CustNo.
    for (int row = 0; row < grid->RowsShown(); ++row) {
        EXPECT_EQ(grid->CellText(1, row), custNo) << "an order of another customer in row " << row;
        numbers.push_back(std::stod(grid->CellText(0, row)));
    }
    return numbers;
}

inline std::vector<double> OrdersOf(TDataSet* customers) {
    const String custNo = customers->FieldByName("CustNo")->AsString();
    // The rows in the order they were written, which is what each engine's row id keeps.
    const char* const written = SampleOnServer() ? "ctid" : "rowid";
    // The WHERE clause makes all rows tie on CustNo, so the row id alone decides their order, as
    // among equal keys of an index on CustNo.
    return Sql("SELECT \"OrderNo\" FROM orders WHERE \"CustNo\" = " + custNo + " ORDER BY \"CustNo\", " + written);
}
}  // namespace master_detail

template <class Route> class MasterDetail : public testing::Test {
protected:
    void SetUp() override {
        // The aliases must be in place before Start, which opens the route's tables through them.
        UseSampleAliases();
        // A settings folder that does not exist keeps the user's own configuration out of the run.
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Route::Start();
    }
    void TearDown() override { Route::Stop(); }
};
TYPED_TEST_SUITE_P(MasterDetail);

TYPED_TEST_P(MasterDetail, StartsOnTheFirstCustomerWithItsOrders) {
    TDataSet* customers = TypeParam::Customers();
    EXPECT_EQ(customers->RecNo(), 1);
    // The first record having the lowest number shows that the customers open in key order.
    EXPECT_EQ(customers->FieldByName("CustNo")->AsFloat(), master_detail::Sql("SELECT min(\"CustNo\") FROM customer")[0]);
    const auto shown = master_detail::ShownOrders(TypeParam::Window(), customers);
    // Without this, two empty lists would pass as equal. The comparison after it is with the full
    // list, so the first customer's orders must fit on the grid's first screen.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, master_detail::OrdersOf(customers));
}

TYPED_TEST_P(MasterDetail, EveryMoveDownReplacesTheWholeLowerGridInIndexOrder) {
    TDataSet* customers = TypeParam::Customers();
    const int count = customers->RecordCount();
    bool metOneWithout = false;
    // Record 1 is current at the start, so count - 1 key presses reach the last customer: step 1
    // lands on record 2.
    for (int step = 1; step < count; ++step) {
        Application->Dispatch([] {
            unsigned short down = VK_DOWN;
            TypeParam::Window()->DBGrid1->KeyDown(down, {});
        });
        // Stops the case at a missed move, as later steps would be checked against the wrong
        // customer.
        ASSERT_EQ(customers->RecNo(), step + 1);
        const auto shown = master_detail::ShownOrders(TypeParam::Window(), customers);
        const auto expected = master_detail::OrdersOf(customers);
        // The grid shows its first screen of them.
        const size_t screen = std::min<size_t>(expected.size(), TypeParam::Window()->DBGrid2->VisibleRowCount());
        // With 12 orders and 5 visible rows, the first 5 are compared; the record count below
        // covers those beyond the screen.
        EXPECT_EQ(shown, std::vector<double>(expected.begin(), expected.begin() + screen))
            << "customer " << customers->FieldByName("CustNo")->AsString();
        EXPECT_EQ(TypeParam::Orders()->RecordCount(), static_cast<int>(expected.size()));
        if (expected.empty()) {
            // Remembers that the walk met a customer with no orders, the case in which rows left
            // over from the previous customer would show.
            metOneWithout = true;
            EXPECT_TRUE(TypeParam::Orders()->IsEmpty());
        }
    }
    EXPECT_TRUE(metOneWithout) << "the sample has customers without orders";
}

TYPED_TEST_P(MasterDetail, AnOrderWithoutItsCustomerIsNeverShown) {
    const auto orphans = master_detail::Sql(
        "SELECT \"OrderNo\" FROM orders WHERE \"CustNo\" NOT IN (SELECT \"CustNo\" FROM customer)");
    TDataSet* customers = TypeParam::Customers();
    // Moves the dataset itself, not the grid, and after each move looks for orphan orders among
    // the rows shown.
    for (customers->First(); !customers->Eof(); customers->Next())
        for (double order : master_detail::ShownOrders(TypeParam::Window(), customers))
            EXPECT_EQ(std::count(orphans.begin(), orphans.end(), order), 0);
}

TYPED_TEST_P(MasterDetail, AnEnlargedWindowGivesItsHeightToTheOrdersGrid) {
    TMasterDetailWindow* window = TypeParam::Window();
    window->SetClientSize(900, 600);
    EXPECT_EQ(window->Label1->Height(), 20);
    EXPECT_EQ(window->DBGrid1->Top(), 20);
    EXPECT_EQ(window->DBGrid1->Height(), 86);
    EXPECT_EQ(window->Label2->Height(), 20);
    // The upper label, grid and lower label keep their heights, 20 + 86 + 20 = 126, and the lower
    // grid takes the remaining 600 - 126 = 474.
    EXPECT_EQ(window->DBGrid2->Top(), 126);
    EXPECT_EQ(window->DBGrid2->Height(), 600 - 126);
    EXPECT_EQ(window->DBGrid2->Width(), 900);
}

TYPED_TEST_P(MasterDetail, AnOrderPostedWithoutCustNoOrEmpNoIsRefusedAndStaysInEditing) {
    for (const char* empty : {"CustNo", "EmpNo"}) {
        // A new recorder for each round, so the count of one dialog below belongs to this round's
        // Post alone.
        DialogRecorder dialogs;
        TDataSet* orders = TypeParam::Orders();
        orders->Append();
        orders->FieldByName("OrderNo")->SetAsInteger(990001);
        orders->FieldByName("CustNo")->SetAsInteger(1221);
        orders->FieldByName("EmpNo")->SetAsInteger(2);
        // All three fields are filled and then one is cleared, so the message can only be about
        // that one.
        orders->FieldByName(empty)->Clear();
        // Posted through Dispatch, where the refusal is expected to end as a dialog and not as an
        // exception in the test.
        Application->Dispatch([orders] { orders->Post(); });
        ASSERT_EQ(dialogs.Texts().size(), 1u) << empty;
        EXPECT_NE(dialogs.Texts()[0].find(String("Поле ") + empty + " должно иметь значение"), String::npos)
            << dialogs.Texts()[0];
        EXPECT_EQ(orders->State(), dsInsert);
        // Drops the record still being inserted, so the next round's Append starts afresh.
        orders->Cancel();
    }
    // Asks the database, not the dataset, whether either refused row was written.
    EXPECT_TRUE(master_detail::Sql("SELECT \"OrderNo\" FROM orders WHERE \"OrderNo\" = 990001").empty());
}

REGISTER_TYPED_TEST_SUITE_P(MasterDetail, StartsOnTheFirstCustomerWithItsOrders,
                            EveryMoveDownReplacesTheWholeLowerGridInIndexOrder, AnOrderWithoutItsCustomerIsNeverShown,
                            AnEnlargedWindowGivesItsHeightToTheOrdersGrid,
                            AnOrderPostedWithoutCustNoOrEmpNoIsRefusedAndStaysInEditing);
