// The SQL error display: one box per error, in list order, with the caption.
#include <gtest/gtest.h>

#include "sampledb/SqlErrorDisplay.h"
#include "testing/DialogRecorder.h"

namespace {
TEST(SqlErrorDisplay, ShowsOneOkBoxPerErrorInListOrder) {
    const EDBEngineError error({{ecUnknownField, 0, "first"}, {ecNative, 1, "second"}, {ecPosition, 0, ""},
                                {ecGeneral, 0, "fourth"}});
    DialogRecorder dialogs;
    ShowSqlError(error, " SQL Error");
    ASSERT_EQ(dialogs.Dialogs().size(), 4u);
    EXPECT_EQ(dialogs.Texts(), (std::vector<String>{"first", "second", "", "fourth"}));
    for (const TDialogRequest& box : dialogs.Dialogs()) {
        EXPECT_EQ(box.Kind, TDialogKind::MessageBox);
        EXPECT_EQ(box.Caption, " SQL Error");
        EXPECT_EQ(box.Flags, MB_OK);
    }
}
}  // namespace
