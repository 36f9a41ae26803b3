// OrderBuyer started as a process: the data module opens the orders at
// start, so a database without them ends the start in the exception box,
// before any window shows; with the sample database the window paints.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "testing/ProgramRun.h"
#include "testing/SampleCopy.h"

namespace {
TEST(OrderBuyerStart, TheWindowPaintsOverTheSampleDatabase) {
    SampleCopy sample;
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    setenv("DESKLAB_EXIT_AFTER_FIRST_FRAME", "1", 1);
    const Transcript run = runRedirected(programPath("OrderBuyer"), "");
    unsetenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dialogLines(run.err), std::vector<std::string>{});
}

TEST(OrderBuyerStart, AMissingOrdersTableEndsTheStartInTheExceptionBox) {
    SampleCopy sample;
    sqlite3* db = nullptr;
    sqlite3_open(sample.Path().c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE orders", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    setenv("DESKLAB_EXIT_AFTER_FIRST_FRAME", "1", 1);  // a window would end the run at once
    const Transcript run = runRedirected(programPath("OrderBuyer"), "");
    unsetenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> boxes = dialogLines(run.err);
    ASSERT_EQ(boxes.size(), 1u) << run.err;
    EXPECT_EQ(boxes[0].rfind("dialog message-box caption=\"Orderbuyer\" text=\"Таблица не найдена: orders.db", 0), 0u)
        << boxes[0];
    EXPECT_NE(boxes[0].find("icon=stop buttons=ok"), std::string::npos) << boxes[0];
}
}  // namespace
