/*
 * Turns a typed amount into a SELECT over the employees and shows its rows in a grid. Design wires
 * query, data source and grid together but leaves the query closed, so the grid is empty until the
 * first click. A click checks the text, rebuilds the statement, puts it in the caption and opens
 * the query. A refused amount changes nothing, while a failed query leaves the new caption over an
 * empty grid.
 */
#include "Query1.h"

#include <cstdio>

#include "sampledb/AmountRefusal.h"
#include "sampledb/DecimalText.h"
#include "sampledb/SqlErrorDisplay.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kStatementFormat = "SELECT * FROM %s WHERE %s>%s";
const char* const kTable = "Employee";
const char* const kField = "Salary";
const char* const kEmptyThreshold = "0";
const char* const kErrorCaption = " SQL Error";
// The statement fills at most 255 characters of its buffer; the rest of the
// format leaves this much room for the amount.
constexpr size_t kStatementBuffer = 256;
// The fixed text is 36 characters long, so 256 - 1 - 36 leaves 219 for the amount. A change to the
// format, table or field has to be repeated in this literal.
constexpr size_t kLongestThreshold = kStatementBuffer - 1 - (sizeof "SELECT * FROM Employee WHERE Salary>" - 1);
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetOuterSize(614, 272);
    SetLeft(127);
    SetTop(328);
    SetCaption(" Формирование динамического запроса");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});

    Query1 = new TQuery(this);
    Query1->DatabaseName = "BCDEMOS";
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Query1);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 606, 33);
    Panel1->SetAlign(alTop);
    Panel1->TabOrder = 0;

    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetBounds(7, 10, 223, 13);
    Label1->SetCaption("Выдать список служащих с заплатой более");

    Edit1 = new TEdit(this);
    Edit1->SetParent(Panel1);
    Edit1->SetBounds(254, 7, 60, 24);
    Edit1->SetColor(clYellow);
    Edit1->TabOrder = 1;

    Label2 = new TLabel(this);
    Label2->SetParent(Panel1);
    Label2->SetBounds(319, 10, 17, 13);
    Label2->SetCaption("у.е.");

    Button1 = new TBitBtn(this);
    Button1->SetParent(Panel1);
    Button1->SetBounds(347, 6, 136, 22);
    Button1->SetCaption(" Выполнить запрос");
    Button1->SetKind(bkRetry);
    Button1->TabOrder = 0;
    Button1->OnClick = Handler(this, &TForm1::Button1Click);
    Button1->SetFocus();  // first in the panel's tab order, so it holds the focus at start

    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetBounds(0, 33, 606, 212);
    // Takes what Panel1 leaves: 33 + 212 = 245, the client height of a window 272 high.
    Panel2->SetAlign(alClient);
    Panel2->TabOrder = 1;

    Label3 = new TStaticText(this);
    Label3->SetParent(Panel2);
    Label3->SetBounds(1, 1, 604, 17);
    Label3->SetAlign(alTop);
    Label3->SetCaption("Результат выполнения запроса");
    Label3->SetAlignment(taCenter);
    Label3->SetBorderStyle(sbsSunken);
    Label3->SetColor(clYellow);
    Label3->SetFont({"MS Sans Serif", -11});

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Panel2);
    DBGrid1->SetBounds(1, 18, 604, 193);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetTitleFont({"MS Sans Serif", -10});
    DBGrid1->SetDataSource(DataSource1);
    TDBGridColumns* columns = DBGrid1->Columns();
    // The columns are named here, so SELECT * doesn't decide what the grid shows or in which
    // order.
    columns->Add("EmpNo", 72, std::nullopt, taRightJustify);
    columns->Add("LastName", 140);
    columns->Add("FirstName", 104);
    columns->Add("Salary", 104, std::nullopt, taRightJustify);
    columns->Add("HireDate", 72, taCenter, taRightJustify);
    columns->Add("PhoneExt", 72, taCenter, taCenter);
}

void TForm1::Button1Click(TObject*) {
    const String typed = Edit1->Text();
    const String threshold = typed.empty() ? kEmptyThreshold : typed;
    // The amount enters the SQL as plain text, not as a parameter, so anything but a decimal
    // number has to stop here: "5;DROP TABLE Employee" and "1e5" are both refused. The length
    // limit keeps snprintf from cutting digits off. Both tests come before Close, so a refusal
    // leaves the old rows standing.
    if (!ReadsAsDecimalNumber(threshold) || threshold.size() > kLongestThreshold) {
        ShowAmountRefusal();
        return;
    }
    Query1->Close();
    // Without this, a second click would add its SELECT below the first.
    Query1->SQL->Clear();
    char Buffer[kStatementBuffer];
    std::snprintf(Buffer, sizeof Buffer, kStatementFormat, kTable, kField, threshold.c_str());
    // Set before the query opens, so the caption shows the statement even when it fails.
    SetCaption(Buffer);
    Query1->SQL->Add(Buffer);
    try {
        Query1->Open();
    } catch (const EDBEngineError& E) {
        // The query was closed above and did not open, so the grid stays empty behind the
        // messages.
        ShowSqlError(E, kErrorCaption);
    }
}
