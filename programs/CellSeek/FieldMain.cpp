/*
 * Builds the search window in code and carries out its two actions. The constructor calls
 * Design(), which creates the components with the form as their owner, ties the grid to the table
 * through the data source and opens the table last. After that the edit boxes hold the search: a
 * cell click fills them and the button reads them, so typed and copied searches take the same
 * path.
 */
#include "FieldMain.h"

#include "sampledb/SampleSchema.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kFound = " Запись найдена";
const char* const kNotFound = " Нет такой записи";

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetOuterSize(488, 259);
    SetLeft(236);
    SetTop(121);
    SetCaption(" Поиск по значению поля таблицы заказчиков");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});

    CustTable = new TTable(this);
    CustTable->DatabaseName = "BCDEMOS";
    CustTable->TableName = "customer.db";
    StoreSampleDefs(*CustTable, "customer.db");

    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(CustTable);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 480, 232);
    Panel1->SetAlign(alClient);

    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetBounds(17, 10, 48, 13);
    Label1->SetAlignment(taRightJustify);
    Label1->SetCaption("Столбец :");

    Edit1 = new TEdit(this);
    Edit1->SetParent(Panel1);
    Edit1->SetBounds(72, 7, 58, 24);
    Edit1->SetText("Edit1");
    Edit1->TabOrder = 0;

    Label2 = new TLabel(this);
    Label2->SetParent(Panel1);
    Label2->SetBounds(144, 10, 98, 13);
    Label2->SetAlignment(taRightJustify);
    Label2->SetCaption("Содержимое поля :");

    Edit2 = new TEdit(this);
    Edit2->SetParent(Panel1);
    Edit2->SetBounds(247, 7, 59, 24);
    Edit2->SetText("Edit2");
    Edit2->TabOrder = 1;

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetParent(Panel1);
    BitBtn1->SetBounds(319, 7, 58, 19);
    BitBtn1->SetCaption(" Find");
    // As the default button it is also pressed by Enter in either edit box.
    BitBtn1->SetDefault(true);
    TBitmap glyph;
    glyph.LoadFromResource("CellSeek/Find.bmp");
    BitBtn1->SetGlyph(glyph);
    // The bitmap is 32 pixels wide and holds two images of 16, the normal one and the one for the
    // disabled button.
    BitBtn1->SetNumGlyphs(2);
    BitBtn1->TabOrder = 2;
    BitBtn1->OnClick = Handler(this, &TForm1::BitBtn1Click);

    // Aligned to the bottom before the grid, so the grid stands above it.
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetParent(Panel1);
    StatusBar1->SetBounds(1, 207, 478, 24);
    StatusBar1->SetAlign(alBottom);
    StatusBar1->SetSimplePanel(true);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(Panel1);
    // 72 + 135 = 207, the top of the status bar.
    DBGrid1->SetBounds(1, 72, 478, 135);
    DBGrid1->SetAlign(alBottom);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetTitleFont({"MS Sans Serif", -10});
    DBGrid1->TabOrder = 3;
    DBGrid1->OnCellClick = Handler(this, &TForm1::DBGrid1CellClick);
    TDBGridColumns* columns = DBGrid1->Columns();
    // The order of the calls gives the columns their indexes, from CustNo at 0 to LastInvoiceDate
    // at 8.
    columns->Add("CustNo", 56);
    columns->Add("Company", 197);
    columns->Add("City", 98);
    columns->Add("Country", 91);
    for (const char* field : {"Phone", "FAX", "TaxRate", "Contact", "LastInvoiceDate"}) columns->Add(field);

    CustTable->SetActive(true);
}

void TForm1::DBGrid1CellClick(TColumn* Column) {
    // Without a selected field the call to Text() below would go through a null pointer.
    if (!DBGrid1->SelectedField()) return;
    // The title doubles as the field name for Locate, so a column given another title would no
    // longer be searchable by a click.
    Edit1->SetText(Column->TitleText());
    Edit2->SetText(DBGrid1->SelectedField()->Text());
}

void TForm1::BitBtn1Click(TObject*) {
    // An unknown field or a value that does not convert, such as "abc" for CustNo, throws here,
    // and the status bar keeps its previous text.
    if (CustTable->Locate(Edit1->Text(), Variant(Edit2->Text()), {loCaseInsensitive, loPartialKey}))
        StatusBar1->SetSimpleText(kFound);
    else
        StatusBar1->SetSimpleText(kNotFound);
}
