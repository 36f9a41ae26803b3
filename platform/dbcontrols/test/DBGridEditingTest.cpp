// Editing in the grid as a user does it, with real keys: typing or F2 opens
// the editor over the current cell, Enter and leaving the row post, Esc
// cancels, Insert and Down on the last row add a row, Ctrl+Delete deletes
// after asking; a refused post keeps what was typed; a query's result is
// never edited.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Application.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {
// Fills a form with a grid over the employee table and gives it the focus, so keys sent by a test
// go to the grid. Each test starts on the first row, employee 2, Marta Novak, with a database of
// its own. Checks through Stored see what was posted, checks through the table see what is still
// pending.
class GridEditing : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(500, 200);
        grid = new TDBGrid(form);
        grid->SetParent(form);
        grid->SetAlign(alClient);
        source = new TDataSource(form);
        table = new TTable(form);
        table->DatabaseName = TestDatabase::kAlias;
        table->TableName = "employee.db";
        source->SetDataSet(table);
        grid->SetDataSource(source);
        form->Show();
        table->Open();
        grid->SetFocus();
        Application->ProcessMessages();
    }
    void TearDown() override { Free(form); }

    // The grid on the cell of a field, by its column.
    void OnColumn(const String& field) {
        for (int c = 0; c < grid->Columns()->Count(); ++c)
            if (grid->Columns()->Items(c)->FieldName == field) grid->SetSelectedIndex(c);
        // Catches a field that has no column, for which the loop selects nothing. A failed ASSERT
        // leaves just this helper, so the calling test still runs on.
        ASSERT_EQ(grid->SelectedField()->FieldName(), field);
    }
    String Stored(const String& sql) const { return db.Text(sql); }

    TestDatabase db;
    TForm* form = nullptr;
    TDBGrid* grid = nullptr;
    TDataSource* source = nullptr;
    TTable* table = nullptr;
};

TEST_F(GridEditing, TypingEditsTheCurrentCellAndEnterPostsIt) {
    OnColumn("LastName");
    TypeText("Smith");
    EXPECT_TRUE(grid->EditorShown());
    EXPECT_EQ(grid->EditorText(), "Smith");  // the typed character replaced the cell's text
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(Stored("SELECT LastName FROM employee WHERE EmpNo = 2"), "Novak");  // nothing stored yet
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(table->State(), dsBrowse);
    // The same query as before Enter, now with the new name: Enter did the posting, not the
    // typing.
    EXPECT_EQ(Stored("SELECT LastName FROM employee WHERE EmpNo = 2"), "Smith");
    EXPECT_EQ(grid->CellText(grid->SelectedIndex(), 0), "Smith");
}

// F2 opens the editor on the field's own edit text and not on the cell's display text. The number
// is typed with a decimal comma and reaches the database as 41000.5, posted by the move to the
// next row.
TEST_F(GridEditing, F2EditsTheFieldsEditTextAndLeavingTheRowPostsIt) {
    OnColumn("Salary");
    PressKey(Qt::Key_F2);
    ASSERT_TRUE(grid->EditorShown());
    EXPECT_EQ(grid->EditorText(), table->FieldByName("Salary")->Text());
    TypeText("41000,5");  // the whole text was selected: typing replaces it
    PressKey(Qt::Key_Down);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(Stored("SELECT Salary FROM employee WHERE EmpNo = 2"), "41000.5");
}

// Tab passes the text to the field and moves to the next column of the same row, so both names are
// pending together until Enter posts them.
TEST_F(GridEditing, TabPutsTheTextIntoTheFieldAndTheRowPostsOnce) {
    OnColumn("LastName");
    TypeText("Roe");
    PressKey(Qt::Key_Tab);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(grid->SelectedField()->FieldName(), "FirstName");
    EXPECT_EQ(table->FieldByName("LastName")->AsString(), "Roe");
    TypeText("Ann");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Stored("SELECT LastName || ' ' || FirstName FROM employee WHERE EmpNo = 2"), "Roe Ann");
}

TEST_F(GridEditing, AClickOnTheCurrentCellOpensTheEditorAndAClickOnAnotherRowPosts) {
    OnColumn("LastName");
    // Three pixels inside the column, clear of its edge; the same x serves for both clicks.
    const int x = grid->ColumnX(grid->SelectedIndex()) + 3;
    ClickAt(grid, x, grid->TitleHeight() + 3);
    ASSERT_TRUE(grid->EditorShown());
    EXPECT_EQ(grid->EditorText(), "Novak");
    TypeText("Kim");  // the text was selected: typing replaces it
    // Below the title and two whole rows, so the click falls in the third row and RecNo becomes 3.
    ClickAt(grid, x, grid->TitleHeight() + 2 * grid->RowHeight() + 3);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_EQ(Stored("SELECT LastName FROM employee WHERE EmpNo = 2"), "Kim");
}

TEST_F(GridEditing, TheEditorMovesWithItsCellWhenTheGridScrollsSideways) {
    // Made narrow so that the columns no longer fit and the grid can scroll sideways.
    form->SetClientSize(260, 200);
    Application->ProcessMessages();
    OnColumn("FirstName");
    PressKey(Qt::Key_F2);
    ASSERT_TRUE(grid->EditorShown());
    // Relies on the grid's native widget being a scroll area. The editor is a child of its
    // viewport, so its x is in the same coordinates as ColumnX.
    auto* view = static_cast<QAbstractScrollArea*>(FormsNative::Handle(*grid));
    QLineEdit* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->x(), grid->ColumnX(grid->SelectedIndex()));
    view->horizontalScrollBar()->setValue(1);
    EXPECT_EQ(editor->x(), grid->ColumnX(grid->SelectedIndex()));
    EXPECT_EQ(grid->EditorText(), "Marta");
}

// Leaving the grid treats two cases differently: a new row in which nothing was typed is
// cancelled, while a changed row passes its text to the field and stays in editing.
TEST_F(GridEditing, LeavingTheGridKeepsWhatWasTypedAndDropsAnUntouchedNewRow) {
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetAlign(alTop);
    grid->SetFocus();
    Application->ProcessMessages();
    // Counted before Insert, so the check after leaving proves that the new row is gone.
    const int rows = table->RecordCount();
    PressKey(Qt::Key_Insert);
    ASSERT_EQ(table->State(), dsInsert);
    other->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(table->State(), dsBrowse);  // dgCancelOnExit, a default option
    EXPECT_EQ(table->RecordCount(), rows);

    grid->SetFocus();
    Application->ProcessMessages();
    OnColumn("LastName");
    TypeText("Vale");
    other->SetFocus();
    Application->ProcessMessages();
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(table->State(), dsEdit);  // kept, not posted
    EXPECT_EQ(table->FieldByName("LastName")->AsString(), "Vale");
    EXPECT_EQ(Stored("SELECT LastName FROM employee WHERE EmpNo = 2"), "Novak");
}

// On an existing row one Escape ends the edit. On a new row the first drops what is in the open
// editor and the second drops the row.
TEST_F(GridEditing, EscapeDropsTheChangeAndASecondEscapeDropsANewRow) {
    OnColumn("LastName");
    TypeText("Zed");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(grid->CellText(grid->SelectedIndex(), 0), "Novak");

    const int rows = table->RecordCount();
    PressKey(Qt::Key_Insert);
    EXPECT_EQ(table->State(), dsInsert);
    OnColumn("EmpNo");
    TypeText("77");
    // Tab moves 77 out of the editor into the field, which is why it outlives the next Escape
    // while "Quill" does not.
    PressKey(Qt::Key_Tab);
    TypeText("Quill");
    PressKey(Qt::Key_Escape);  // the editor's text goes; the new row stays
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(table->FieldByName("EmpNo")->AsInteger(), 77);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), rows);
    EXPECT_EQ(Stored("SELECT count(*) FROM employee WHERE EmpNo = 77"), "0");
}

// Down past the end adds a row at position rows + 1, but does not add another while that one is
// still untouched.
TEST_F(GridEditing, DownOnTheLastRowAppendsARowThatEnterPosts) {
    const int rows = table->RecordCount();
    PressKey(Qt::Key_End, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(table->RecNo(), rows + 1);
    PressKey(Qt::Key_Down);  // already on the new row: nothing more
    EXPECT_EQ(table->State(), dsInsert);
    OnColumn("EmpNo");
    TypeText("90");
    PressKey(Qt::Key_Tab);
    TypeText("Oakes");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), rows + 1);
    EXPECT_EQ(Stored("SELECT LastName FROM employee WHERE EmpNo = 90"), "Oakes");
}

TEST_F(GridEditing, CtrlDeleteDeletesOnlyAfterTheUserConfirms) {
    DialogRecorder dialogs;
    // The answer must be waiting before the key is pressed, since the question is asked while the
    // key is handled.
    dialogs.Answer(IDCANCEL);
    PressKey(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Удалить запись?");
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(Stored("SELECT count(*) FROM employee WHERE EmpNo = 2"), "1");
    dialogs.Answer(IDOK);
    PressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Stored("SELECT count(*) FROM employee WHERE EmpNo = 2"), "0");
    // Column 0 shows EmpNo, and employee 4 comes after employee 2.
    EXPECT_EQ(grid->CellText(0, 0), "4");  // the next row took its place
    PressKey(Qt::Key_Delete);  // without Ctrl: nothing
    // The recorder counts from its creation: two questions were asked for the two presses with
    // Ctrl, and Delete alone added none.
    EXPECT_EQ(dialogs.Dialogs().size(), 2u);
}

TEST_F(GridEditing, ARefusedPostShowsTheErrorAndKeepsTheRowAsTyped) {
    // Closed before the table name changes, then opened again on a table with a required field to
    // leave empty.
    table->Close();
    table->TableName = "orders.db";
    table->Open();
    DialogRecorder dialogs;
    PressKey(Qt::Key_Insert);
    OnColumn("OrderNo");
    TypeText("2001");
    PressKey(Qt::Key_Tab);
    TypeText("1221");  // CustNo; EmpNo, required, stays empty
    PressKey(Qt::Key_Return);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // rfind from position 0 tests whether the text begins with this message, leaving what follows
    // the line break free.
    EXPECT_EQ(dialogs.Texts()[0].rfind("Поле EmpNo должно иметь значение\n", 0), 0u) << dialogs.Texts()[0];
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(table->State(), dsInsert);
    // The editor is open again on the cell it was in, with its text, so the user can go on from
    // there.
    EXPECT_TRUE(grid->EditorShown());
    EXPECT_EQ(grid->EditorText(), "1221");
    EXPECT_EQ(table->FieldByName("OrderNo")->AsInteger(), 2001);
    EXPECT_EQ(Stored("SELECT count(*) FROM orders WHERE OrderNo = 2001"), "0");
    PressKey(Qt::Key_Tab);
    TypeText("7");
    PressKey(Qt::Key_Return);  // mended, it posts
    EXPECT_EQ(table->State(), dsBrowse);
    // SQLite joins a floating-point CustNo as "1221.0", while EmpNo is a whole number and joins as
    // "7".
    EXPECT_EQ(Stored("SELECT CustNo || '/' || EmpNo FROM orders WHERE OrderNo = 2001"), "1221.0/7");
}

// Tries the ways into editing one after another: typing, F2, Insert, Down on the last row and
// Ctrl+Delete. None may start an edit, show a dialog or change the seven rows.
TEST_F(GridEditing, AQueryResultRefusesEditingQuietly) {
    auto* query = new TQuery(form);
    query->DatabaseName = TestDatabase::kAlias;
    query->SQL->Add("SELECT * FROM employee");
    source->SetDataSet(query);
    query->Open();
    DialogRecorder dialogs;
    TypeText("x");
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_Insert);
    PressKey(Qt::Key_End, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_EQ(query->RecordCount(), 7);
}

TEST_F(GridEditing, WithoutTheEditingOptionTheGridOnlyBrowses) {
    // Takes the default options and removes one, so the refusal comes from dgEditing alone; the
    // table itself can be edited, as the other tests show.
    TDBGridOptions options = kDefaultDBGridOptions;
    options.erase(dgEditing);
    grid->SetOptions(options);
    TypeText("x");
    PressKey(Qt::Key_Insert);
    EXPECT_FALSE(grid->EditorShown());
    EXPECT_EQ(table->State(), dsBrowse);
}
}  // namespace
