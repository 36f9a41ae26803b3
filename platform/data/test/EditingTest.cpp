// Editing tables in place: what is posted is written, what the engine
// refuses (a required field left empty, a duplicate key, a read-only or
// locked database) is refused with an engine error and nothing is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "platform/data/Query.h"
#include "platform/data/SqliteDriver.h"
#include "platform/data/Table.h"
#include "platform/data/test/RowsOthersDelete.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// Sets or clears the immutable flag, which holds even for the superuser.
bool SetImmutable(const String& path, bool on) {
    // Reading is enough to get at the flags, and by the time the flag is set the file's mode
    // already denies writing.
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The flags are read first so that only this one bit changes and the file's others are written
    // back as they were.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // Not tried when the flags could not be read, since writing back would then clear the others.
    // It also fails without the privilege or on a file system lacking the flag, and the caller
    // learns that from the result.
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// A file this process cannot write, as long as it lives.
class WriteProtected {
public:
    explicit WriteProtected(const String& path) : path_(path) {
        chmod(path.c_str(), 0444);
        // Mode bits do not stop the superuser, for whom access still reports the file writable;
        // only then is the immutable flag tried.
        if (access(path.c_str(), W_OK) == 0) immutable_ = SetImmutable(path, true);
    }
    ~WriteProtected() {
        // The flag has to go first: an immutable file refuses chmod even from the superuser, and
        // would be left read-only.
        if (immutable_) SetImmutable(path_, false);
        chmod(path_.c_str(), 0644);
    }
    // False when neither way worked, so that a test can skip instead of failing on a file it could
    // still write.
    bool Holds() const { return access(path_.c_str(), W_OK) != 0 || immutable_; }

private:
    String path_;
    // Set only if this object put the flag on, so the destructor takes off nothing else.
    bool immutable_ = false;
};

// Leaves the table on order 1003, the first of the fixture's five in key order; 1007 is the last.
// The tests below count on both ends.
void OpenOrders(TTable& table) {
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "orders.db";
    table.Open();
}

TEST(Editing, PostedRowsAreWrittenAndTheCursorStandsOnThem) {
    TestDatabase db;
    TTable table(nullptr);
    OpenOrders(table);
    table.Insert();
    EXPECT_EQ(table.State(), dsInsert);
    table.FieldByName("OrderNo")->SetAsFloat(1001);
    table.FieldByName("CustNo")->SetAsFloat(1221);
    table.FieldByName("EmpNo")->SetAsInteger(5);
    // SetText takes a decimal comma, as a user would type it; the database holds 99.95.
    table.FieldByName("ItemsTotal")->SetText("99,95");
    table.Post();
    EXPECT_EQ(table.State(), dsBrowse);
    // 1001 sorts before 1003, so the new row lands first and the cursor goes there with it.
    EXPECT_EQ(table.RecNo(), 1);  // in primary index order
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders WHERE OrderNo = 1001 AND ItemsTotal = 99.95"), 1);

    table.Last();
    table.Edit();
    table.FieldByName("EmpNo")->SetAsInteger(77);
    table.Post();
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1007"), 77);
    EXPECT_EQ(table.FieldByName("OrderNo")->AsInteger(), 1007);

    table.Prior();
    table.Delete();
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders WHERE OrderNo = 1006"), 0);
    // Deleting 1006 leaves the cursor on the row that followed it.
    EXPECT_EQ(table.FieldByName("OrderNo")->AsInteger(), 1007);
    EXPECT_EQ(table.RecordCount(), 5);
}

TEST(Editing, CancelAndMovingAwaySettleTheRecord) {
    TestDatabase db;
    TTable table(nullptr);
    OpenOrders(table);
    table.Edit();
    // Order 1003 holds 114 here, the value Cancel has to restore.
    table.FieldByName("EmpNo")->SetAsInteger(1);
    table.Cancel();
    EXPECT_EQ(table.FieldByName("EmpNo")->AsInteger(), 114);
    table.Edit();
    table.FieldByName("EmpNo")->SetAsInteger(1);
    table.Next();  // posts
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1003"), 1);
    table.Append();
    table.Append();  // an untouched new row is dropped, never written
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders"), 5);
    EXPECT_THROW(table.FieldByName("EmpNo")->SetAsInteger(3), EDatabaseError);  // not editing
}

struct RefusedPost {
    const char* what;
    Variant orderNo;
    Variant custNo;
    Variant empNo;
    TDBErrorCategory category;
    // Text the first message must contain: the field for an empty required one, table and field
    // for a key.
    const char* named;
};

TEST(Editing, ARequiredFieldLeftEmptyOrAnEmptyOrDuplicateKeyIsRefusedAndNothingIsWritten) {
    const std::vector<RefusedPost> cases = {
        {"no CustNo", 2000, Variant(), Variant(5), ecRequiredField, "CustNo"},
        {"no EmpNo", 2000, Variant(1221), Variant(), ecRequiredField, "EmpNo"},
        {"OrderNo taken", 1005, Variant(1221), Variant(5), ecKeyViolation, "orders.OrderNo"},
        {"no OrderNo", Variant(), Variant(1221), Variant(5), ecKeyViolation, "orders.OrderNo"},
    };
    // Each case has its own database, so a row wrongly written by one cannot affect the counts of
    // the next.
    for (const RefusedPost& c : cases) {
        TestDatabase db;
        TTable table(nullptr);
        OpenOrders(table);
        table.Append();
        table.FieldByName("OrderNo")->SetValue(c.orderNo);
        table.FieldByName("CustNo")->SetValue(c.custNo);
        table.FieldByName("EmpNo")->SetValue(c.empNo);
        try {
            table.Post();
            ADD_FAILURE() << c.what << ": posted";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Category(), c.category) << c.what;
            EXPECT_NE(e.Errors(0).Message.find(c.named), String::npos) << e.Errors(0).Message;
            // The engine's message and at least one more, such as the native one.
            EXPECT_GE(e.ErrorCount(), 2);
        }
        EXPECT_EQ(table.State(), dsInsert) << c.what;  // what was typed stays to be corrected
        EXPECT_EQ(table.FieldByName("OrderNo")->Value(), c.orderNo);
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders"), 5) << c.what;
        // Order 1005 keeps its employee 2: a post with a taken key must not replace the row that
        // has it.
        EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1005"), 2) << c.what;
    }
}

TEST(Editing, AReadOnlyDatabaseIsBrowsedButNotChanged) {
    TestDatabase db;
    // Declared after the database and so destroyed before it: the file is writable again when the
    // database is torn down.
    WriteProtected protect(db.Path());
    if (!protect.Holds()) GTEST_SKIP() << "nothing here can keep this process from writing " << db.Path();
    TTable table(nullptr);
    OpenOrders(table);
    EXPECT_EQ(table.RecordCount(), 5);
    try {
        // Refused on entering edit, before anything is typed that could not be saved.
        table.Edit();
        ADD_FAILURE() << "editing";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecReadOnly);
        EXPECT_NE(e.Errors(0).Message.find(db.Path()), String::npos);
    }
    TQuery update(nullptr);
    update.DatabaseName = TestDatabase::kAlias;
    update.SQL->Add("DELETE FROM orders");
    EXPECT_THROW(update.ExecSQL(), EDBEngineError);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders"), 5);
}

TEST(Editing, ADatabaseLockedByAnotherProcessIsWaitedForThenRefused) {
    TestDatabase db;
    TTable table(nullptr);
    OpenOrders(table);
    // The edit begins before the other writer arrives, so only Post meets the lock.
    table.Edit();
    table.FieldByName("EmpNo")->SetAsInteger(1);

    sqlite3* other = nullptr;  // another writer, holding its transaction open
    sqlite3_open(db.Path().c_str(), &other);
    // BEGIN IMMEDIATE takes the write lock at once, and it is held until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE orders SET EmpNo = 9 WHERE OrderNo = 1007;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    try {
        table.Post();
        ADD_FAILURE() << "posted";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecLocked);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    // Half the configured wait is enough to show that the post did not give up at once, and leaves
    // room for timing differences.
    EXPECT_GE(waited, std::chrono::milliseconds(kLockWaitMilliseconds / 2));
    EXPECT_EQ(table.State(), dsEdit);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    table.Post();  // free again: the same record goes through
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1003"), 1);
    // The other writer's 9 went with its rollback, so 46 is back.
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1007"), 46);
}

TEST(Editing, AReadLockedOutIsWaitedForOnceThenRefusedKeepingTheRowsShown) {
    TestDatabase db;
    // With a write-ahead log readers carry on beside a writer, even an exclusive one. Only with a
    // rollback journal does BEGIN EXCLUSIVE below keep this process from reading.
    db.UseRollbackJournal();
    TTable table(nullptr);
    OpenOrders(table);
    while (!table.Eof()) table.Next();  // every row read: this process holds no lock now

    sqlite3* other = nullptr;  // another writer, keeping everyone out
    sqlite3_open(db.Path().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; DELETE FROM orders", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    try {
        table.Refresh();
        ADD_FAILURE() << "refreshed";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Category(), ecLocked);
    }
    // it waited; how long it waits is for a benchmark to show, a loaded machine makes any bound unsafe here
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kLockWaitMilliseconds / 2));
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.RecordCount(), 5);
    // The loop ran to the end, so the cursor stood on 1007, and the failed refresh must leave it
    // there.
    EXPECT_EQ(table.FieldByName("OrderNo")->AsInteger(), 1007);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST(Editing, RowsArePostedWhileOtherDataSetsAreOpenOnAStateOthersHaveSinceChanged) {
    TestDatabase db;
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
            " INSERT INTO employee (EmpNo, LastName, Salary) SELECT 100 + i, 'Name' || i, i FROM n;");
    TQuery employees(nullptr);  // a grid's first screen: the query is not read to its end
    employees.DatabaseName = TestDatabase::kAlias;
    employees.SQL->Add("SELECT * FROM employee");
    employees.Open();
    employees.MoveBy(10);
    db.Exec("UPDATE employee SET Salary = 1 WHERE EmpNo = 2");  // another program commits

    TTable orders(nullptr);
    OpenOrders(orders);
    orders.Edit();
    orders.FieldByName("EmpNo")->SetAsInteger(1);
    // In SQLite's write-ahead mode a connection reading an older state cannot begin to write from
    // it. The half-read employees query is on such a state, and must not keep this post from going
    // through.
    EXPECT_NO_THROW(orders.Post());
    EXPECT_EQ(db.Scalar("SELECT EmpNo FROM orders WHERE OrderNo = 1003"), 1);
    employees.First();
    EXPECT_EQ(employees.FieldByName("Salary")->AsInteger(), 40000);  // the query still shows what it began with
}

TEST(Editing, ARowAnotherProgramDeletedIsRefusedKeepingWhatWasTyped) {
    TestDatabase db;
    TTable orders(nullptr);
    OpenOrders(orders);
    ExpectRowsOthersDeleteAreRefusedAndRowsTheyChangeWrittenOver(orders, db);
}

TEST(Editing, AQueryResultIsReadOnly) {
    TestDatabase db;
    TQuery query(nullptr);
    query.DatabaseName = TestDatabase::kAlias;
    // The whole table, and still read-only: a TQuery does not become editable for such a statement
    // as the ADO query does.
    query.SQL->Add("SELECT * FROM orders");
    query.Open();
    EXPECT_FALSE(query.CanModify());
    EXPECT_THROW(query.Edit(), EDatabaseError);
    EXPECT_THROW(query.Delete(), EDatabaseError);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM orders"), 5);
}
}  // namespace
