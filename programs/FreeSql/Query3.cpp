/*
 * Sends a typed SQL statement to the database and lets a grid show what comes back. Design wires
 * the path once: Query3 feeds DataSource3, which feeds DBGrid1. After that the button handler only
 * has to put the memo's text into Query3 and open it. An engine error ends in a message box, and
 * the window stays ready for another statement.
 */
#include "Query3.h"

#include "platform/forms/Dialogs.h"
#include "sampledb/SqlErrorDisplay.h"

TForm3* Form3 = nullptr;

namespace {
const char* const kEmptyText = "Введите команду SQL";
const char* const kEmptyCaption = " Ошибка";
const char* const kErrorCaption = " SQL Error";
}  // namespace

TForm3::TForm3(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm3::Design() {
    SetOuterSize(614, 272);
    SetLeft(172);
    SetTop(383);
    SetCaption(" Ввод произвольного динамического запроса");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    Query3 = new TQuery(this);
    Query3->DatabaseName = "BCDEMOS";
    DataSource3 = new TDataSource(this);
    DataSource3->SetDataSet(Query3);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 606, 72);
    Panel1->SetAlign(alTop);
    Panel1->TabOrder = 0;

    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetBounds(85, 3, 115, 13);
    Label1->SetCaption("Введите команду  SQL");

    Memo1 = new TMemo(this);
    Memo1->SetParent(Panel1);
    Memo1->SetBounds(1, 20, 312, 45);
    Memo1->SetColor(clYellow);
    Memo1->TabOrder = 0;

    Button1 = new TBitBtn(this);
    Button1->SetParent(Panel1);
    Button1->SetBounds(345, 31, 136, 23);
    Button1->SetCaption(" Выполнить запрос");
    Button1->SetKind(bkRetry);
    Button1->TabOrder = 1;
    Button1->OnClick = Handler(this, &TForm3::Button1Click);

    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetBounds(0, 72, 606, 173);
    // Takes the space Panel1 leaves below itself, and the grid in turn fills this panel under its
    // heading.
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

    // No declared columns: one per field of whatever the statement returns.
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Panel2);
    DBGrid1->SetBounds(1, 18, 604, 154);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetDataSource(DataSource3);

    Memo1->SetFocus();  // first in the panel's tab order
}

void TForm3::Button1Click(TObject*) {
    // Stops only a text with no characters at all; a single space goes on to the query.
    if (Memo1->Text().empty()) {
        MessageBoxA(nullptr, kEmptyText, kEmptyCaption, MB_OK);
        return;
    }
    // The query may still be open from the previous click. It is closed and its text emptied
    // first, because Add appends and the old statement would otherwise stay in front of the new
    // one.
    Query3->Close();
    Query3->SQL->Clear();
    Query3->SQL->Add(Memo1->Text());
    try {
        Query3->Open();
    } catch (const EDBEngineError& E) {
        // Only engine errors are handled here; an exception of another type leaves the handler.
        ShowSqlError(E, kErrorCaption);
    }
}
