/*
 * Builds a form that runs one parameterised SELECT and shows its rows in a grid. The constructor
 * calls Design first, because that creates both the query and the memo that then receives a copy
 * of its text. A click closes the query, binds the typed number and opens it again; the rows reach
 * the grid through the data source. Engine errors are shown by the click handler, while other
 * exceptions leave it.
 */
#include "Query4.h"

#include "platform/forms/Dialogs.h"
#include "sampledb/SqlErrorDisplay.h"

TForm4* Form4 = nullptr;

namespace {
const char* const kEmptyText = "Введите параметр";
const char* const kEmptyCaption = " Ошибка";
const char* const kErrorCaption = " SQL Error";
}  // namespace

TForm4::TForm4(TComponent* Owner) : TForm(Owner) {
    Design();
    // The memo shows a copy of the statement; it is never read back.
    Memo1->Lines->Assign(*Query4->SQL);
}

// A panel must exist before the controls placed on it, and the query and data source before the
// grid that is bound to them.
void TForm4::Design() {
    SetOuterSize(614, 252);
    SetLeft(232);
    SetTop(121);
    SetCaption(" Динамический запрос с параметром");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    Query4 = new TQuery(this);
    Query4->DatabaseName = "BCDEMOS";
    Query4->SQL->Add("SELECT * FROM Country");
    Query4->SQL->Add("WHERE Population < :Population");
    Query4->SQL->Add("ORDER BY Population");
    // A starting value only: a click replaces it before the query is opened.
    Query4->ParamByName("Population")->SetAsInteger(0);
    DataSource4 = new TDataSource(this);
    DataSource4->SetDataSet(Query4);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 606, 85);
    Panel1->SetAlign(alTop);
    Panel1->TabOrder = 0;

    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetBounds(7, 10, 218, 13);
    Label1->SetCaption("Выдать список стран с населением менее");

    Edit1 = new TEdit(this);
    Edit1->SetParent(Panel1);
    Edit1->SetBounds(247, 7, 65, 24);
    Edit1->SetColor(clYellow);
    Edit1->TabOrder = 1;

    Button1 = new TBitBtn(this);
    Button1->SetParent(Panel1);
    Button1->SetBounds(345, 7, 136, 22);
    Button1->SetCaption(" Выполнить запрос");
    Button1->SetKind(bkRetry);
    Button1->TabOrder = 0;
    Button1->OnClick = Handler(this, &TForm4::Button1Click);

    Memo1 = new TMemo(this);
    Memo1->SetParent(Panel1);
    Memo1->SetBounds(1, 33, 312, 45);
    Memo1->SetReadOnly(true);
    Memo1->SetColor(clYellow);
    Memo1->TabOrder = 2;

    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetBounds(0, 85, 606, 140);
    Panel2->SetAlign(alClient);
    Panel2->TabOrder = 1;

    Label2 = new TStaticText(this);
    Label2->SetParent(Panel2);
    Label2->SetBounds(1, 1, 604, 17);
    Label2->SetAlign(alTop);
    Label2->SetCaption("Результат выполнения запроса");
    Label2->SetAlignment(taCenter);
    Label2->SetBorderStyle(sbsSunken);
    Label2->SetColor(clYellow);
    Label2->SetFont(TFont("MS Sans Serif", -11));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Panel2);
    DBGrid1->SetBounds(1, 18, 604, 121);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetTitleFont(TFont("MS Sans Serif", -10));
    DBGrid1->SetDataSource(DataSource4);
    TDBGridColumns* columns = DBGrid1->Columns();
    columns->Add("Name");
    columns->Add("Capital");
    columns->Add("Continent");
    columns->Add("Area", -1, std::nullopt, taRightJustify);
    columns->Add("Population", -1, std::nullopt, taRightJustify);

    Button1->SetFocus();  // first in the panel's tab order
}

void TForm4::Button1Click(TObject*) {
    // This check comes before Close, so an empty box leaves the rows of the previous run on the
    // screen.
    if (Edit1->Text().empty()) {
        MessageBoxA(nullptr, kEmptyText, kEmptyCaption, MB_OK);
        return;
    }
    // Closing before the conversion means a refused text such as "abc" leaves an empty grid, not
    // old rows beside a limit they don't belong to.
    Query4->Close();
    try {
        if (!Query4->Prepared()) Query4->Prepare();  // once: it stays prepared for later clicks
        // Text that is not a 32-bit integer raises the conversion error, which
        // is no engine error: the exception box shows it.
        Query4->ParamByName("Population")->SetAsInteger(StrToInt(Edit1->Text()));
        // The comparison is strict: a country whose population equals the limit is not listed.
        Query4->Open();
    } catch (const EDBEngineError& E) {
        ShowSqlError(E, kErrorCaption);
    }
}
