// MultiPick in its window: the caption after plain and Ctrl clicks on data
// cells, and what leaves it as it was.
#include <gtest/gtest.h>

#include "RowsMain.h"
#include "platform/forms/Application.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {
const String kDesignedCaption = " Выбор нескольких строк сетки TDBGrid";

class MultiPick : public testing::Test {
protected:
    void SetUp() override {
        // The environment must be set before CreateForm, because the form's constructor already
        // opens the table.
        unsetenv("DESKLAB_ALIASES");
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        Free(Form1);
        // Form1 is global, so it is cleared rather than left pointing at the freed form between
        // tests.
        Form1 = nullptr;
    }

    // Clicks the data cell of `index` (from 0 in the table's order), scrolling it into view first.
    static void ClickRow(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        TDBGrid* grid = Form1->DBGrid1;
        // Rows on view run from TopIndex up to, but not including, TopIndex + VisibleRowCount.
        // Record numbers start at 1, so index 21 is reached by moving to record 22.
        if (index < grid->TopIndex() || index >= grid->TopIndex() + grid->VisibleRowCount())
            Form1->EmpTable->SetRecNo(index + 1);
        const int x = grid->ColumnX(1) + 5;
        // Walks down the column pixel by pixel until CellAt reports the wanted row, so no row
        // height is assumed. Rows are counted from the top one on view: with TopIndex 3, index 7
        // is row 4. The click lands two pixels below the first hit.
        for (int y = 0; y < grid->ClientHeight(); ++y) {
            int column = 0, row = 0;
            if (grid->CellAt(x, y, column, row) && row == index - grid->TopIndex()) {
                ClickAt(grid, x, y + 2, modifiers);
                return;
            }
        }
        FAIL() << "row " << index << " is not shown";
    }
};

struct Count {
    int selected;
    const char* caption;
};

class Counts : public MultiPick, public testing::WithParamInterface<Count> {};

TEST_P(Counts, ThePlainClickThenCtrlClicksSetTheCaptionToTheCount) {
    const Count c = GetParam();
    ClickRow(0);
    EXPECT_EQ(Form1->Caption(), " Выбрана одна строка");
    // A count of zero is reached by taking the only selected row out again; the loop below then
    // does nothing.
    if (c.selected == 0) ClickRow(0, Qt::ControlModifier);
    // Row 0 is already selected, so a count of 5 needs Ctrl clicks on rows 1 to 4 only.
    for (int row = 1; row < c.selected; ++row) ClickRow(row, Qt::ControlModifier);
    EXPECT_EQ(Form1->DBGrid1->SelectedRows()->Count(), c.selected);
    EXPECT_EQ(Form1->Caption(), c.caption);
}

// 4 and 5 stand on either side of the point where the ending changes.
INSTANTIATE_TEST_SUITE_P(MultiPick, Counts,
                         testing::Values(Count{1, " Выбрана одна строка"}, Count{0, " Выбрано 0 строки"},
                                         Count{2, " Выбрано 2 строки"}, Count{4, " Выбрано 4 строки"},
                                         Count{5, " Выбрано 5 строк"}, Count{21, " Выбрано 21 строк"},
                                         Count{22, " Выбрано 22 строк"}));

TEST_F(MultiPick, CtrlClickingASelectedRowAgainDeselectsIt) {
    for (int row = 0; row < 5; ++row) ClickRow(row, row ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(Form1->Caption(), " Выбрано 5 строк");
    ClickRow(3, Qt::ControlModifier);
    EXPECT_EQ(Form1->Caption(), " Выбрано 4 строки");
    // A plain click drops the four rows still selected and leaves row 7 alone.
    ClickRow(7);
    EXPECT_EQ(Form1->Caption(), " Выбрана одна строка");
}

TEST_F(MultiPick, ATitleClickAndAKeyboardSelectionLeaveTheCaption) {
    TDBGrid* grid = Form1->DBGrid1;
    // Two pixels from the top is inside the title row, where no cell click is raised.
    ClickAt(grid, grid->ColumnX(1) + 5, 2);
    EXPECT_EQ(Form1->Caption(), kDesignedCaption);
    ClickRow(0);
    // Each Shift+Down extends the selection by a row, from one to three, but raises no cell click,
    // so the caption still tells of one.
    PressKey(Qt::Key_Down, Qt::ShiftModifier, grid);
    PressKey(Qt::Key_Down, Qt::ShiftModifier, grid);
    EXPECT_EQ(grid->SelectedRows()->Count(), 3);
    EXPECT_EQ(Form1->Caption(), " Выбрана одна строка");
    ClickAt(grid, grid->ColumnX(2) + 5, 2);
    EXPECT_EQ(Form1->Caption(), " Выбрана одна строка");
    EXPECT_EQ(grid->SelectedRows()->Count(), 3);
}

TEST_F(MultiPick, TheGridSelectsWholeRowsAndDoesNotEdit) {
    const TDBGridOptions& options = Form1->DBGrid1->Options();
    EXPECT_TRUE(options.count(dgRowSelect) && options.count(dgMultiSelect));
    EXPECT_FALSE(options.count(dgEditing));
    ClickRow(0);
    PressKey(Qt::Key_F2, Qt::NoModifier, Form1->DBGrid1);
    // Typing could start an edit as F2 could; dsBrowse shows that the record was never put into
    // edit mode.
    TypeText("x", Form1->DBGrid1);
    EXPECT_FALSE(Form1->DBGrid1->EditorShown());
    EXPECT_EQ(Form1->EmpTable->State(), dsBrowse);
}
}  // namespace
