/*
 * Builds the window in code and narrows the employee table to one letter at a time. Design links
 * table, data source and grid, so a filter set on the table reaches the grid without a further
 * call. LettersChange then only has to rewrite that filter from the selected tab.
 */
#include "TabsMain.h"

#include "sampledb/SampleSchema.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kFilterStart = "LastName = '";
const char* const kFilterEnd = "*'";  // any rest after the letter

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetOuterSize(488, 272);
    SetLeft(219);
    SetTop(208);
    SetCaption(" Алфавитный  указатель  фамилий  служащих");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});

    EmpTable = new TTable(this);
    EmpTable->DatabaseName = "BCDEMOS";
    EmpTable->TableName = "employee.db";
    StoreSampleDefs(*EmpTable, "employee.db");

    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(EmpTable);

    Letters = new TTabControl(this);
    Letters->SetParent(this);
    Letters->SetBounds(0, 0, 480, 245);
    Letters->SetAlign(alClient);
    Letters->SetMultiLine(true);
    for (char letter = 'A'; letter <= 'Z'; ++letter) Letters->Tabs->Add(String(1, letter));
    // Selected before OnChange is assigned, so this cannot run LettersChange and the table starts
    // unfiltered under tab A.
    Letters->SetTabIndex(0);
    Letters->OnChange = Handler(this, &TForm1::LettersChange);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Letters);
    DBGrid1->SetBounds(4, 60, 472, 181);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetTitleFont({"MS Sans Serif", -10});
    TDBGridColumns* columns = DBGrid1->Columns();
    columns->Add("EmpNo", 56);
    columns->Add("LastName", 96);
    columns->Add("FirstName", 72);
    columns->Add("Salary", 72);
    columns->Add("PhoneExt", -1, taRightJustify);
    columns->Add("HireDate", 72, taRightJustify);

    EmpTable->SetActive(true);
}

void TForm1::LettersChange(TObject*) {
    // The old filter is off while its text is replaced; tab K, for example, gives LastName = 'K*'.
    EmpTable->SetFiltered(false);
    const String Letter = Letters->Tabs->Strings(Letters->TabIndex());
    EmpTable->SetFilter(kFilterStart + Letter + kFilterEnd);
    EmpTable->SetFiltered(true);
    EmpTable->Refresh();
}
