/*
 * Runs two statements in turn through one query, whose rows the grid shows. A change in the limit
 * box rebuilds the SELECT at once and leaves its text in a shared buffer. The button binds the
 * stored limit and the percentage to an UPDATE, runs it, then reopens the query on that stored
 * SELECT, so a limit has to be typed before a raise.
 */
#include "Query6.h"

#include <cstdio>

#include "sampledb/AmountRefusal.h"
#include "sampledb/DecimalText.h"
#include "sampledb/SqlErrorDisplay.h"

TForm6* Form6 = nullptr;

namespace {
const char* const kSelectFormat = "SELECT * FROM %s WHERE %s<%s";
// Names are formatted in because SQL parameters stand only for values. With add 10, a salary of
// 30000 becomes 30000+(30000*10)/100 = 33000; a negative add lowers it.
const char* const kUpdateFormat = "UPDATE %s SET %s=%s+(%s*:add)/100 WHERE %s<:sal";
const char* const kTable = "Employee";
const char* const kField = "Salary";
const char* const kEmptyLimit = "1000000";
const char* const kEmptyRaise = "0";
const char* const kErrorCaption = "SQL Error";
// Each statement fills at most 255 characters of its buffer; the SELECT's
// format leaves this much room for the limit.
constexpr size_t kStatementBuffer = 256;
// The fixed text takes 36 characters, so 255-36 leaves 219 for the limit. The literal repeats
// kSelectFormat, kTable and kField and must change with them, or snprintf could cut digits off a
// limit.
constexpr size_t kLongestLimit = kStatementBuffer - 1 - (sizeof "SELECT * FROM Employee WHERE Salary<" - 1);

// Shared by the two handlers; empty at start.
char SelectText[kStatementBuffer];
char UpdateText[kStatementBuffer];
String LimitText;
String RaiseText;
}  // namespace

// The texts outlive the form, so without this reset a second form would start with the limit of
// the one before.
TForm6::TForm6(TComponent* Owner) : TForm(Owner) {
    // The window starts with nothing typed and nothing built.
    SelectText[0] = UpdateText[0] = '\0';
    LimitText.clear();
    RaiseText.clear();
    Design();
}

void TForm6::Design() {
    SetOuterSize(614, 272);
    SetLeft(155);
    SetTop(280);
    SetCaption(" Динамический запрос с модификацией данных");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    Query6 = new TQuery(this);
    Query6->DatabaseName = "BCDEMOS";
    DataSource6 = new TDataSource(this);
    DataSource6->SetDataSet(Query6);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 606, 33);
    Panel1->SetAlign(alTop);
    Panel1->TabOrder = 0;

    Label2 = new TLabel(this);
    Label2->SetParent(Panel1);
    Label2->SetBounds(7, 10, 50, 13);
    Label2->SetCaption("Надбавка");

    Edit2 = new TEdit(this);
    Edit2->SetParent(Panel1);
    Edit2->SetBounds(65, 7, 23, 24);
    Edit2->SetColor(clYellow);
    Edit2->TabOrder = 2;

    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetBounds(91, 10, 162, 13);
    Label1->SetCaption("%  служащим с заплатой менее");

    Edit1 = new TEdit(this);
    Edit1->SetParent(Panel1);
    Edit1->SetBounds(273, 7, 60, 24);
    Edit1->SetColor(clYellow);
    Edit1->TabOrder = 1;
    Edit1->OnChange = Handler(this, &TForm6::Edit1Change);

    Label4 = new TLabel(this);
    Label4->SetParent(Panel1);
    Label4->SetBounds(338, 10, 17, 13);
    Label4->SetCaption("у.е.");

    Button1 = new TBitBtn(this);
    Button1->SetParent(Panel1);
    Button1->SetBounds(386, 6, 97, 22);
    Button1->SetCaption(" Выполнить");
    Button1->SetKind(bkRetry);
    Button1->TabOrder = 0;
    Button1->OnClick = Handler(this, &TForm6::Button1Click);

    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetBounds(0, 33, 606, 212);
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
    Label3->SetFont(TFont("MS Sans Serif", -11));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Panel2);
    DBGrid1->SetBounds(1, 18, 604, 193);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetTitleFont(TFont("MS Sans Serif", -10));
    DBGrid1->SetDataSource(DataSource6);
    // The SELECT fetches every column; the grid shows these six.
    TDBGridColumns* columns = DBGrid1->Columns();
    columns->Add("EmpNo", 72, taRightJustify, taRightJustify);
    columns->Add("LastName", 168);
    columns->Add("FirstName", 103);
    columns->Add("Salary", 74, taRightJustify, taRightJustify);
    columns->Add("HireDate", 68, taCenter, taCenter);
    columns->Add("PhoneExt", 77, taCenter, taCenter);

    Button1->SetFocus();  // first in the panel's tab order
}

// Catches engine errors only; any other exception passes on to the handler's caller.
void TForm6::OpenGuarded() {
    try {
        Query6->Open();
    } catch (const EDBEngineError& E) {
        ShowSqlError(E, kErrorCaption);
    }
}

void TForm6::Edit1Change(TObject*) {
    const String typed = Edit1->Text();
    // Stored before the check, so refused text replaces the earlier limit: after "30000x" the rows
    // below 30000 stay listed, but a click fails to convert the limit instead of raising by the
    // old one.
    LimitText = typed.empty() ? kEmptyLimit : typed;
    // The statement is built only from a number; the grid keeps its rows meanwhile.
    if (!ReadsAsDecimalNumber(LimitText) || LimitText.size() > kLongestLimit) {
        ShowAmountRefusal();
        return;
    }
    Query6->Close();
    Query6->SQL->Clear();
    std::snprintf(SelectText, sizeof SelectText, kSelectFormat, kTable, kField, LimitText.c_str());
    Query6->SQL->Add(SelectText);
    OpenGuarded();
}

// Needs whole numbers, though the limit box also takes decimals: 2500.5 lists rows but stops here.
// The query is closed by then, so a refusal leaves the grid empty.
void TForm6::Button1Click(TObject*) {
    const String typed = Edit2->Text();
    RaiseText = typed.empty() ? kEmptyRaise : typed;
    Query6->Close();
    Query6->SQL->Clear();
    std::snprintf(UpdateText, sizeof UpdateText, kUpdateFormat, kTable, kField, kField, kField, kField);
    SetCaption(UpdateText);
    Query6->SQL->Add(UpdateText);
    // Text that is not a 32-bit integer raises the conversion error here,
    // before anything runs; the exception box shows it.
    Query6->ParamByName("sal")->SetAsInteger(StrToInt(LimitText));
    Query6->ParamByName("add")->SetAsInteger(StrToInt(RaiseText));
    // One statement, so one transaction: every salary below the limit is raised, or none.
    try {
        Query6->ExecSQL();
    } catch (const EDBEngineError& E) {
        ShowSqlError(E, kErrorCaption);
    }
    // Reached after a failed update too, so the grid fills again either way. With limit 40000 and
    // 50 per cent, a salary of 30000 becomes 45000 and drops out of the list.
    Query6->Close();
    Query6->SQL->Clear();
    Query6->SQL->Add(SelectText);
    OpenGuarded();
}
