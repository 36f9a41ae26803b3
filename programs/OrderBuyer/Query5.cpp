/*
 * Lays out a customer grid above an orders grid, each under its own heading, and shows the data of
 * a separate data module. The window is built without data: columns are named in advance, and the
 * sources are attached by a callback once DataModule1 exists. The grids are not linked to each
 * other here; each simply shows the source it is given.
 */
#include "Query5.h"

#include "TabsData.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm5::Design() {
    SetOuterSize(614, 289);
    SetLeft(96);
    SetTop(228);
    SetCaption(" Cвязь таблиц по принципу master-detail  (один-к-одному)");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    // Turned off so that the label keeps the size given below instead of shrinking to its text;
    // centring needs the full width.
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 0, 606, 20);
    Label1->SetAlign(alTop);
    Label1->SetAlignment(taCenter);
    Label1->SetCaption("Заказчик из таблицы Customer -  master");
    Label1->SetFont(TFont("MS Sans Serif", -16, clBlack, {fsBold, fsItalic}));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(this);
    // The parts stack without gaps: heading to 20, this grid to 20 + 52 = 72, second heading to
    // 92, orders to 92 + 170 = 262.
    DBGrid1->SetBounds(0, 20, 606, 52);
    DBGrid1->SetAlign(alTop);
    DBGrid1->SetTitleFont(TFont("MS Sans Serif", -10));
    DBGrid1->TabOrder = 1;
    TDBGridColumns* customer = DBGrid1->Columns();
    customer->Add("CustNo", 60);
    customer->Add("Company", 129);
    customer->Add("Addr1", 137);
    customer->Add("City", 84);
    customer->Add("State", 42);
    customer->Add("Zip", 58);
    customer->Add("Country", 73);
    // These come after the sized columns and are given no width of their own.
    for (const char* field : {"Phone", "FAX", "TaxRate", "Contact", "LastInvoiceDate"}) customer->Add(field);

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetAutoSize(false);
    Label2->SetBounds(0, 72, 606, 20);
    Label2->SetAlign(alTop);
    Label2->SetAlignment(taCenter);
    Label2->SetCaption("...и его заказы из таблицы Orders -  detail");
    Label2->SetFont(TFont("MS Sans Serif", -16, clNavy, {fsBold, fsItalic}));

    DBGrid2 = new TDBGrid(this);
    DBGrid2->SetParent(this);
    DBGrid2->SetBounds(0, 92, 606, 170);
    // Takes the space left under the three parts aligned to the top, so it is the orders grid that
    // grows with the window.
    DBGrid2->SetAlign(alClient);
    DBGrid2->SetTitleFont(TFont("MS Sans Serif", -10));
    // First in the tab order although it is created after the customer grid, which has 1.
    DBGrid2->TabOrder = 0;
    TDBGridColumns* orders = DBGrid2->Columns();
    orders->Add("OrderNo", 60);
    orders->Add("CustNo", 56);
    orders->Add("SaleDate", 73);
    orders->Add("ShipDate", 74);
    orders->Add("EmpNo", 55);
    orders->Add("ShipVIA", 61);
    orders->Add("Terms", 49);
    orders->Add("PaymentMethod", 56);
    orders->Add("ItemsTotal", 80);
    for (const char* field : {"TaxRate", "Freight", "AmountPaid"}) orders->Add(field);

    // The data module comes after this window; its sources are bound once it exists.
    WhenCreated(this, DataModule1, [this] {
        // DataModule1 is read when the callback runs, not when it is registered; during this
        // constructor the pointer is not yet usable, as the program creates the window first.
        DBGrid1->SetDataSource(DataModule1->CustomerSource);
        DBGrid2->SetDataSource(DataModule1->OrdersSource);
    });
    DBGrid2->SetFocus();  // first in the tab order
}
