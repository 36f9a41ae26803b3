/*
 * Builds an entry window over one query. Design() creates the connection, the query and the data
 * source first, then the controls that point at that data source. The constructor fills in the
 * connection string and opens the query only after that, so the window has a current row to show
 * as soon as it is built. The edit boxes, ADD and the navigator all work on that one query.
 */
#include "test.h"

#include "platform/data/Aliases.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Design();
    const String provider = "MSDataShape.1";
    const String dataProvider = "Microsoft.Jet.OLEDB.4.0";
    // Built from the executable's folder, so the folder the program is started from does not
    // matter.
    const String dataSource = ExecutableFolder() + "/" + "Data\\db1.mdb";
    if (!ADOConnection1->Connected()) {
        ADOConnection1->ConnectionString = Format("Provider=%s;Data Provider=%s;Data Source=%s", provider.c_str(),
                                                  dataProvider.c_str(), dataSource.c_str());
        // Opening the query opens the connection too, so the connection string has to be set by
        // now.
        ADOQuery1->Open();
    }
}

void TForm1::Design() {
    SetClientSize(368, 255);
    SetPosition(poScreenCenter);
    SetCaption("Тест");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetColor(clSilver);
    SetFont(TFont("MS Sans Serif", -11));

    ADOConnection1 = new TADOConnection(this);
    ADOConnection1->LoginPrompt = false;
    ADOQuery1 = new TADOQuery(this);
    ADOQuery1->SetConnection(ADOConnection1);
    ADOQuery1->SQL->SetText("select*from Test");
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(ADOQuery1);

    Label3 = new TLabel(this);
    Label3->SetParent(this);
    Label3->SetBounds(8, 8, 237, 13);
    Label3->SetCaption("Введите данные, они запишутся в БД ACCESS");

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(32, 40, 56, 24);
    Label1->SetCaption("Name");
    Label1->SetFont(TFont("MS Sans Serif", -19, clBlack, {fsBold}));

    DBEdit1 = new TDBEdit(this);
    DBEdit1->SetParent(this);
    DBEdit1->SetBounds(104, 40, 121, 21);
    DBEdit1->SetDataSource(DataSource1);
    // Must name a column of Test, since the query selects whatever columns the table has.
    DBEdit1->SetDataField("name");
    DBEdit1->TabOrder = 0;

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetBounds(16, 80, 85, 24);
    Label2->SetCaption("Surname");
    Label2->SetFont(TFont("MS Sans Serif", -19, clBlack, {fsBold}));

    DBEdit2 = new TDBEdit(this);
    DBEdit2->SetParent(this);
    DBEdit2->SetBounds(104, 80, 121, 21);
    DBEdit2->SetDataSource(DataSource1);
    DBEdit2->SetDataField("surname");
    DBEdit2->TabOrder = 1;

    Button1 = new TButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(104, 120, 75, 25);
    Button1->SetCaption("ADD");
    Button1->SetFont(TFont("MS Sans Serif", -16, clBlack, {fsBold}));
    Button1->OnClick = Handler(this, &TForm1::Button1Click);
    Button1->TabOrder = 2;

    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->SetParent(this);
    DBNavigator1->SetBounds(16, 184, 234, 25);
    DBNavigator1->SetDataSource(DataSource1);
    // nbRefresh is not in the set, so that button stays hidden.
    DBNavigator1->SetVisibleButtons(
        {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel});
    DBNavigator1->SetShowHint(true);
    DBNavigator1->TabOrder = 3;
}

// Append first posts a row with typed changes, while an untouched new row is dropped, so pressing
// ADD twice does not store a blank row.
void TForm1::Button1Click(TObject*) { ADOQuery1->Append(); }
