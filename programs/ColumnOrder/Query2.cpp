/*
 * Builds the employee window and re-runs its query in the order of the clicked column. Design
 * links the query through the data source to the grid and opens the query last, once the grid and
 * its columns are in place. A title click replaces the SQL text and reopens the same query, so the
 * links and the columns stay as they are.
 */
#include "Query2.h"

TForm2* Form2 = nullptr;

namespace {
const char* const kStoredStatement = "SELECT * FROM \"Employee.db\"";
const char* const kOrderedStatement = "SELECT * FROM Employee ORDER BY ";
const char* const kChooseBanner = "Выберите заголовок с названием поля";
const char* const kOrderedBanner = "Запрос с сортировкой по полю ";
}  // namespace

TForm2::TForm2(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm2::Design() {
    SetOuterSize(614, 220);
    SetLeft(160);
    SetTop(317);
    SetCaption(" Динамический запрос с сортировкой значений поля");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    Query2 = new TQuery(this);
    Query2->DatabaseName = "BCDEMOS";
    Query2->SQL->Add(kStoredStatement);
    DataSource2 = new TDataSource(this);
    DataSource2->SetDataSet(Query2);

    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetBounds(0, 0, 606, 193);
    Panel2->SetAlign(alClient);

    Label2 = new TStaticText(this);
    Label2->SetParent(Panel2);
    Label2->SetBounds(1, 1, 604, 17);
    Label2->SetAlign(alTop);
    Label2->SetCaption(kChooseBanner);
    Label2->SetAlignment(taCenter);
    Label2->SetBorderStyle(sbsSunken);
    Label2->SetColor(clYellow);
    Label2->SetFont(TFont("MS Sans Serif", -11));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Panel2);
    DBGrid1->SetBounds(1, 18, 604, 174);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetTitleFont(TFont("MS Sans Serif", -10));
    DBGrid1->SetDataSource(DataSource2);
    DBGrid1->OnTitleClick = Handler(this, &TForm2::DBGrid1TitleClick);
    TDBGridColumns* columns = DBGrid1->Columns();
    columns->Add("EmpNo", 72, std::nullopt, taRightJustify);
    columns->Add("LastName", 140);
    columns->Add("FirstName", 104);
    columns->Add("Salary", 104, std::nullopt, taRightJustify);
    columns->Add("HireDate", 72, taRightJustify, taRightJustify);
    columns->Add("PhoneExt", 72, taCenter, taCenter);

    Query2->SetActive(true);  // stored as open: a missing table stops the start
}

void TForm2::DBGrid1TitleClick(TColumn* Column) {
    // A click whose statement failed leaves the query closed, and later clicks then end here.
    if (!Query2->Active()) return;
    // The grid follows once, when the new order stands, not row by row.
    Query2->DisableControls();
    try {
        Query2->Close();
        Query2->SQL->Clear();
        // The field name goes in unquoted, so it has to be a plain identifier, as the names added
        // in Design are.
        Query2->SQL->Add(kOrderedStatement + Column->FieldName);
        Query2->Open();
        // Comes after Open so that a failed statement leaves the old banner standing.
        Label2->SetCaption(kOrderedBanner + Column->FieldName);
    } catch (...) {
        // Each DisableControls needs its EnableControls, on failure too, or the grid would stop
        // following the query. The exception then goes on to the caller.
        Query2->EnableControls();
        throw;
    }
    Query2->EnableControls();
}
