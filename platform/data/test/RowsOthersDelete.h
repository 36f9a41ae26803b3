#pragma once
// What a data set does with rows that another program deletes or changes
// after it read them, the same over every route to an SQLite file: a post or
// a delete that finds its row gone is refused as changed by another user and
// loses nothing typed; a row only changed is written over.
#include <gtest/gtest.h>

#include "platform/data/DataSet.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Runs `act`, which must be refused as a row changed or deleted by another.
template <typename Act>
void ExpectRefusedAsChangedByAnother(Act act) {
    try {
        act();
        ADD_FAILURE() << "a row deleted by another program was written as if it were there";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Errors(0).Category, ecRecordChanged);
        EXPECT_EQ(e.Errors(0).Message, EngineMessage(ecRecordChanged, "orders").Message);
    }
}

// `orders` is the test database's orders, open on its first row (1003).
void ExpectRowsOthersDeleteAreRefusedAndRowsTheyChangeWrittenOver(TDataSet& orders, const TestDatabase& db) {
    ASSERT_EQ(orders.FieldByName("OrderNo")->AsInteger(), 1003);
    db.Exec("DELETE FROM orders WHERE OrderNo = 1003");
    orders.Edit();
    orders.FieldByName("EmpNo")->SetAsInteger(7);
    ExpectRefusedAsChangedByAnother([&] { orders.Post(); });
    EXPECT_EQ(orders.State(), dsEdit);
    EXPECT_EQ(orders.FieldByName("EmpNo")->AsInteger(), 7);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders WHERE OrderNo = 1003"), 0);
    orders.Cancel();
    EXPECT_EQ(orders.State(), dsBrowse);
    EXPECT_EQ(orders.FieldByName("EmpNo")->AsInteger(), 114);

    // The data set goes on: the next row posts, and the rows are read anew.
    orders.Next();
    orders.Edit();
    orders.FieldByName("EmpNo")->SetAsInteger(8);
    orders.Post();
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1004"), 8);
    EXPECT_EQ(orders.RecordCount(), 4);

    ASSERT_TRUE(orders.Locate("OrderNo", Variant(1005), {}));
    db.Exec("DELETE FROM orders WHERE OrderNo = 1005");
    ExpectRefusedAsChangedByAnother([&] { orders.Delete(); });
    EXPECT_EQ(orders.State(), dsBrowse);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders"), 3);

    // A row another program changed keeps its id, and the post writes over it.
    ASSERT_TRUE(orders.Locate("OrderNo", Variant(1006), {}));
    db.Exec("UPDATE orders SET ItemsTotal = 1 WHERE OrderNo = 1006");
    orders.Edit();
    orders.FieldByName("EmpNo")->SetAsInteger(9);
    orders.Post();
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1006"), 9);
    EXPECT_EQ(db.Scalar("SELECT ItemsTotal FROM orders WHERE OrderNo = 1006"), 1);
}
}  // namespace
