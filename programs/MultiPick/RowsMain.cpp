/*
 * Builds the form in code and keeps its caption in step with clicks on the grid. Records flow from
 * EmpTable through DataSource1 to DBGrid1, which holds the selection; DBGrid1CellClick reads only
 * its size, so nothing here stores a count.
 */
#include "RowsMain.h"

#include "sampledb/SampleSchema.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kOneRow = " Выбрана одна строка";
const char* const kRowsPrefix = " Выбрано ";
const char* const kManyRowsEnding = " строк";  // five and more
const char* const kFewRowsEnding = " строки";  // none, two, three, four
// Counts from here up take the other ending: 4 gives " Выбрано 4 строки", 5 gives " Выбрано 5
// строк".
constexpr int kFirstManyCount = 5;

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetOuterSize(488, 224);
    SetLeft(292);
    SetTop(270);
    SetCaption(" Выбор нескольких строк сетки TDBGrid");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});

    EmpTable = new TTable(this);
    EmpTable->DatabaseName = "BCDEMOS";
    EmpTable->TableName = "employee.db";
    StoreSampleDefs(*EmpTable, "employee.db");

    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(EmpTable);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(this);
    DBGrid1->SetBounds(0, 0, 480, 197);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetDataSource(DataSource1);
    // dgEditing is left out, so F2 or typing opens no editor.
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                         dgConfirmDelete, dgCancelOnExit, dgMultiSelect});
    DBGrid1->SetTitleFont({"MS Sans Serif", -10});
    DBGrid1->OnCellClick = Handler(this, &TForm1::DBGrid1CellClick);
    TDBGridColumns* columns = DBGrid1->Columns();
    columns->Add("EmpNo", 85, std::nullopt, taRightJustify);
    columns->Add("LastName", 102);
    columns->Add("FirstName", 106);
    columns->Add("Salary", 78, std::nullopt, taRightJustify);
    columns->Add("HireDate", 72, taRightJustify, taRightJustify);

    // Opened last, because the constructor must first have named the database and table and set up
    // the columns.
    EmpTable->SetActive(true);
}

void TForm1::DBGrid1CellClick(TColumn*) {
    const int N = DBGrid1->SelectedRows()->Count();
    // One has a caption of its own, without a number; zero goes to the branch below.
    if (N == 1) SetCaption(kOneRow);
    else SetCaption(kRowsPrefix + IntToStr(N) + (N >= kFirstManyCount ? kManyRowsEnding : kFewRowsEnding));
}
