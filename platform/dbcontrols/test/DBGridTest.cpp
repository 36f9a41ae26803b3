// The data-aware grid: it shows what its data set holds, follows it as it
// opens, closes and moves, reads only the rows it shows, and reports clicks.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Mouse.h"

namespace {
// Each test gets a fresh form, with the grid filling it and bound through the source to a query
// that has no statement yet. The form is the owner passed to all of them, so freeing it in
// TearDown takes them along. The database is a member, destroyed after TearDown, so it outlives
// the query that reads it.
class Grid : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(400, 200);
        grid = new TDBGrid(form);
        grid->SetParent(form);
        grid->SetAlign(alClient);
        source = new TDataSource(form);
        query = new TQuery(form);
        query->DatabaseName = TestDatabase::kAlias;
        source->SetDataSet(query);
        // Bound while the query is still closed, so the tests see the grid react to the opening
        // itself.
        grid->SetDataSource(source);
        form->Show();
    }
    void TearDown() override { Free(form); }

    // Reads one column from the top shown row down. It covers the rows on show, not the whole
    // result, and gives an empty vector when no row is shown.
    std::vector<String> Column(int column) {
        std::vector<String> texts;
        for (int r = 0; r < grid->RowsShown(); ++r) texts.push_back(grid->CellText(column, r));
        return texts;
    }

    TestDatabase db;
    TForm* form = nullptr;
    TDBGrid* grid = nullptr;
    TDataSource* source = nullptr;
    TQuery* query = nullptr;
};

TEST_F(Grid, ItFollowsItsDataSetAsItOpensMovesAndCloses) {
    EXPECT_EQ(grid->Columns()->Count(), 0);
    query->SQL->Add("SELECT EmpNo, LastName, Salary FROM employee ORDER BY EmpNo");
    query->Open();
    ASSERT_EQ(grid->Columns()->Count(), 3);  // one per field, titled with its name
    EXPECT_EQ(grid->Columns()->Items(1)->TitleText(), "LastName");
    EXPECT_EQ(Column(1), (std::vector<String>{"Novak", "Yates", "Lindqvist", "Jarvis", "Fonseca", "Whitlow", "Lorne"}));
    EXPECT_EQ(grid->CellText(2, 5), "33292,94");
    EXPECT_EQ(grid->Columns()->Items(2)->Alignment(), taRightJustify);  // the field's own
    EXPECT_EQ(grid->CurrentRow(), 0);
    // All seven rows fit, so the grid need not scroll: moving by 4 from row 0 gives row 4.
    query->MoveBy(4);
    EXPECT_EQ(grid->CurrentRow(), 4);
    query->Close();
    EXPECT_EQ(grid->RowsShown(), 0);
    EXPECT_EQ(grid->Columns()->Count(), 0);
    query->SQL->Clear();
    query->SQL->Add("SELECT City FROM customer");  // a new result brings its own columns
    query->Open();
    ASSERT_EQ(grid->Columns()->Count(), 1);
    EXPECT_EQ(grid->Columns()->Items(0)->TitleText(), "City");
}

TEST_F(Grid, DeclaredColumnsKeepTheirFieldsWidthsAndAlignments) {
    // The arguments are the field, the width, the cells' alignment and the title's. The two
    // alignments differ here so that a mix-up would show.
    TColumn* salary = grid->Columns()->Add("Salary", 90, taCenter, taRightJustify);
    grid->Columns()->Add("LastName");
    grid->Columns()->Add("Nowhere");
    query->SQL->Add("SELECT * FROM employee");
    query->Open();
    ASSERT_EQ(grid->Columns()->Count(), 3);
    EXPECT_EQ(salary->Field(), query->FieldByName("Salary"));
    EXPECT_EQ(salary->Width(), 90);
    EXPECT_EQ(salary->Alignment(), taCenter);
    EXPECT_EQ(salary->Title.Alignment, taRightJustify);
    EXPECT_EQ(grid->CellText(1, 0), "Novak");
    EXPECT_EQ(grid->CellText(2, 0), "");  // a column without its field shows nothing
    EXPECT_EQ(grid->ColumnX(1) - grid->ColumnX(0), 91);  // its width and a line
    query->Close();
    // Closing unbinds declared columns from their fields but leaves them in the grid, unlike the
    // columns made for a result.
    EXPECT_EQ(grid->Columns()->Count(), 3);
    EXPECT_EQ(salary->Field(), nullptr);
}

TEST_F(Grid, OverAMillionRowsItReadsOnlyWhatItShows) {
    // The new numbers run from 101 to 1000100, and the salaries from 1 to 1000000, so each added
    // row passes the Salary > 0 filter below.
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)"
            " INSERT INTO employee (EmpNo, LastName, Salary) SELECT 100 + i, 'Name' || i, i FROM n;");
    query->SQL->Add("SELECT * FROM employee WHERE Salary > 0");
    query->Open();
    // Painting makes the grid fetch its rows, so the count of rows read is taken after a real
    // draw.
    form->Repaint();
    // With hardly any room for rows the limits below would prove little.
    ASSERT_GT(grid->VisibleRowCount(), 3);
    EXPECT_EQ(grid->RowsShown(), grid->VisibleRowCount());
    EXPECT_LE(query->RowsRead(), grid->VisibleRowCount());
    unsigned short down = VK_NEXT;
    grid->KeyDown(down, {});
    // A page down may read one more screenful at most: with 8 visible rows, 16 in all.
    EXPECT_LE(query->RowsRead(), 2 * grid->VisibleRowCount());
    EXPECT_GT(grid->TopIndex(), 0);
    // TopIndex and CurrentRow count from 0 and RecNo from 1. With top row 10 and current row 3,
    // the record is number 14.
    EXPECT_EQ(grid->TopIndex() + grid->CurrentRow(), query->RecNo() - 1);
}

TEST_F(Grid, ClicksMoveToTheRowAndReportTheColumn) {
    std::vector<String> clicked, titles;
    grid->OnCellClick = [&](TColumn* c) { clicked.push_back(c->FieldName); };
    grid->OnTitleClick = [&](TColumn* c) { titles.push_back(c->FieldName); };
    query->SQL->Add("SELECT EmpNo, LastName FROM employee");
    query->Open();
    // Three pixels inside the second column and, below the titles, two full rows down: that is row
    // 2 counted from 0, so record 3.
    const int x = grid->ColumnX(1) + 3;
    const int y = grid->TitleHeight() + 2 * grid->RowHeight() + 3;
    grid->MouseDown(mbLeft, {}, x, y);
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_EQ(grid->SelectedField(), query->FieldByName("LastName"));
    grid->MouseDown(mbLeft, {}, x, 3);
    EXPECT_EQ(query->RecNo(), 3);  // a title click moves nothing
    // One entry in each list: the cell press did not report a title, nor the title press a cell.
    EXPECT_EQ(clicked, std::vector<String>{"LastName"});
    EXPECT_EQ(titles, std::vector<String>{"LastName"});
}

// A sorting program's handler: it re-runs the statement ordered by the
// clicked column, then goes on reading that column.
TEST_F(Grid, AClickHandlerThatReopensTheQueryMayGoOnUsingItsColumn) {
    query->SQL->Add("SELECT EmpNo, LastName FROM employee");
    query->Open();
    std::vector<String> seen;
    // Closing takes the column out of the grid while its own click is being reported, yet its
    // FieldName is read right after. The grid therefore has to keep the column alive until the
    // handler returns.
    auto reorder = [&](TColumn* column) {
        query->Close();
        query->SQL->Clear();
        query->SQL->Add("SELECT LastName FROM employee ORDER BY " + column->FieldName);
        query->Open();
        seen.push_back(column->TitleText());
        EXPECT_EQ(column->Field(), nullptr);  // the new result brought columns of its own
        // Both objects exist at this point, so the comparison of addresses is a real one and not
        // upset by reused memory.
        EXPECT_NE(grid->Columns()->Items(0), column);
    };
    grid->OnTitleClick = reorder;
    grid->OnCellClick = reorder;
    grid->MouseDown(mbLeft, {}, grid->ColumnX(1) + 3, 3);
    ASSERT_EQ(grid->Columns()->Count(), 1);
    EXPECT_EQ(Column(0).front(), "Fonseca");
    // A press on the second row. The handler reopens the query, so the record ends at 1 and not at
    // 2.
    grid->MouseDown(mbLeft, {}, grid->ColumnX(0) + 3, grid->TitleHeight() + grid->RowHeight() + 3);
    EXPECT_EQ(seen, (std::vector<String>{"LastName", "LastName"}));
    EXPECT_EQ(query->RecNo(), 1);
}

TEST_F(Grid, DeclaredColumnsStayTheSameAcrossAReopeningInTheirHandler) {
    TColumn* salary = grid->Columns()->Add("Salary", 90);
    grid->Columns()->Add("LastName", 120);
    query->SQL->Add("SELECT * FROM employee");
    query->Open();
    TColumn* given = nullptr;
    grid->OnTitleClick = [&](TColumn* column) {
        given = column;
        query->Close();
        query->SQL->Clear();
        // The fields come in the opposite order to the declared columns, so a binding by position
        // instead of by name would fail.
        query->SQL->Add("SELECT LastName, Salary FROM employee ORDER BY " + column->FieldName);
        query->Open();
        // Checked inside the handler: the binding to the new result has to be in place as soon as
        // Open returns.
        EXPECT_EQ(column->Field(), query->FieldByName("Salary"));
    };
    grid->MouseDown(mbLeft, {}, grid->ColumnX(0) + 3, 3);
    EXPECT_EQ(given, salary);
    EXPECT_EQ(grid->Columns()->Items(0), salary);
    EXPECT_EQ(salary->Width(), 90);
    // Ordered by salary, the row with 0 comes first, and the name beside it shows that both
    // columns read the same record.
    EXPECT_EQ(grid->CellText(0, 0), "0");
    EXPECT_EQ(grid->CellText(1, 0), "Fonseca");
}

TEST_F(Grid, ColumnsMadeForTheFieldsAreMadeAfreshAtEveryOpening) {
    query->SQL->Add("SELECT EmpNo, LastName FROM employee");
    query->Open();
    TColumn* name = grid->Columns()->Items(1);
    const int natural = name->Width();
    EXPECT_GT(natural, grid->Columns()->Items(0)->Width());  // twenty characters against ten
    // Changes to a column made for a field last as long as that column. Reopening even the same
    // statement replaces it, so width, alignment and title return to what the field gives.
    name->SetWidth(natural + 50);
    name->SetAlignment(taCenter);
    name->Title.Caption = "Фамилия";
    query->Close();
    query->Open();
    ASSERT_EQ(grid->Columns()->Count(), 2);
    TColumn* again = grid->Columns()->Items(1);
    EXPECT_EQ(again->Width(), natural);
    EXPECT_EQ(again->Alignment(), taLeftJustify);
    EXPECT_EQ(again->TitleText(), "LastName");
    EXPECT_EQ(grid->ColumnX(1) - grid->ColumnX(0), grid->Columns()->Items(0)->Width() + 1);

    query->Close();  // a wide result scrolled to its last column
    query->SQL->Clear();
    // The aliases repeat two fields to make five columns, too wide together for the 400 pixel
    // form.
    query->SQL->Add("SELECT Company, City, LastInvoiceDate, Company AS Again, City AS Twice FROM customer");
    query->Open();
    unsigned short end = VK_END;
    grid->KeyDown(end, {});
    ASSERT_EQ(grid->SelectedIndex(), 4);
    // A negative position means the grid has scrolled sideways. Without that, the checks after
    // reopening would pass with nothing to reset.
    ASSERT_LT(grid->ColumnX(0), 0);
    query->Close();
    query->Open();
    EXPECT_EQ(grid->SelectedIndex(), 0);  // the new result starts at its first column
    EXPECT_GE(grid->ColumnX(0), 0);
}

TEST_F(Grid, MultipleSelectionTogglesWithCtrlAndStartsAfreshWithoutIt) {
    // The set replaces the current options. Titles stay in it because clickRow measures its rows
    // from below the title row.
    grid->SetOptions({dgTitles, dgIndicator, dgRowSelect, dgMultiSelect});
    query->SQL->Add("SELECT * FROM employee");
    query->Open();
    auto clickRow = [&](int row, TShiftState shift) {
        grid->MouseDown(mbLeft, shift, grid->ColumnX(0) + 2, grid->TitleHeight() + row * grid->RowHeight() + 2);
    };
    clickRow(1, {});
    EXPECT_EQ(grid->SelectedRows()->Count(), 1);
    // Row 1 is already selected, so adding 2, 3 and 5 makes four.
    for (int row : {2, 3, 5}) clickRow(row, {ssCtrl});
    EXPECT_EQ(grid->SelectedRows()->Count(), 4);
    // Ctrl on a selected row takes it out, leaving 1, 2 and 5, but still makes it the current row.
    // That is why the Shift step below starts at row 3.
    clickRow(3, {ssCtrl});
    EXPECT_EQ(grid->SelectedRows()->Count(), 3);
    unsigned short down = VK_DOWN;
    grid->KeyDown(down, {ssShift});  // from row 3 to row 4, both selected
    // Rows 3 and 4 join 1, 2 and 5.
    EXPECT_EQ(grid->SelectedRows()->Count(), 5);
    clickRow(0, {});
    EXPECT_EQ(grid->SelectedRows()->Count(), 1);
    EXPECT_TRUE(grid->SelectedRows()->CurrentRowSelected());
}

// A press on the title row at a column's right border drags that border
// with dgColumnResize; elsewhere, or without the option, it is a title click.
struct ColumnResizeCase {
    const char* name;
    bool resizable;
    // Zero is the border itself and negative values lie to its left, inside the column: -2 still
    // grips it, -25 does not.
    int grip;          // where the press lands, from the border
    int drag;          // how far the mouse then moves
    int change;        // the width it makes, from the column's own
    // When set, change is not used and the expected width is 8.
    bool toMinimum;    // instead, the smallest width a column takes
    bool titleClick;
    Qt::CursorShape cursor;  // over the pressed point, before the press
};

TEST_F(Grid, AColumnBorderOnTheTitlesDragsWithColumnResize) {
    const ColumnResizeCase cases[] = {
        {"dragged wider", true, 0, 40, 40, false, false, Qt::SplitHCursor},
        {"dragged narrower past the minimum", true, -2, -500, 0, true, false, Qt::SplitHCursor},
        {"pressed away from a border", true, -25, 40, 0, false, true, Qt::ArrowCursor},
        {"without the option", false, 0, 40, 0, false, true, Qt::ArrowCursor},
    };
    query->SQL->Add("SELECT EmpNo, LastName, FirstName FROM employee");
    query->Open();
    std::vector<String> titles;
    grid->OnTitleClick = [&](TColumn* c) { titles.push_back(c->FieldName); };
    // The cursor is set on the viewport, the child widget that the cells are drawn in, and not on
    // the scroll area around it.
    QWidget* cells = static_cast<QAbstractScrollArea*>(FormsNative::Handle(*grid))->viewport();
    TColumn* lastName = grid->Columns()->Items(1);
    for (const ColumnResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDBGridOptions options = kDefaultDBGridOptions;
        if (!c.resizable) options.erase(dgColumnResize);
        grid->SetOptions(options);
        // Drops the width dragged in the case before. Left at 8, a press 25 pixels left of the
        // border would land in the EmpNo column and report the wrong title.
        lastName->SetWidth(-1);
        titles.clear();
        const int start = lastName->Width();
        const QPoint press(grid->ColumnX(1) + start + c.grip, 3);
        // The cursor changes on a plain move, so the mouse is brought to the point before the
        // button goes down.
        MoveAt(grid, press);
        EXPECT_EQ(cells->cursor().shape(), c.cursor);
        DragAt(grid, press, press + QPoint(c.drag, 0));
        // Dragging by -500 would make the width negative, so it stops at the minimum.
        const int width = c.toMinimum ? 8 : start + c.change;
        EXPECT_EQ(lastName->Width(), width);
        EXPECT_EQ(grid->ColumnX(2) - grid->ColumnX(1), width + 1);  // the next column follows the border
        // A drag on the border must not count as a title click too, while a press elsewhere is a
        // click even if the mouse then moves 40 pixels.
        EXPECT_EQ(titles, c.titleClick ? std::vector<String>{"LastName"} : std::vector<String>{});
        MoveAt(grid, press + QPoint(30, 0));  // released: the border stays
        EXPECT_EQ(lastName->Width(), width);
    }
}
}  // namespace
