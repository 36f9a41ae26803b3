/*
 * Builds a window with two unlinked tables, customers above and orders below, and one navigator
 * that switches between them. Design creates the tables and sources first, then the controls that
 * use them, and opens the tables last. The navigator gets no source there: DBEditEnter assigns it
 * when an edit box takes the focus, starting with the customers' box, which is made the active
 * control.
 */
#include "ShareMain.h"

#include "sampledb/SampleSchema.h"

TForm1* Form1 = nullptr;

namespace {
// What the navigator offers for the orders: moving between rows, with no buttons to insert, delete
// or post.
const TButtonSet kMoveButtons = {nbFirst, nbPrior, nbNext, nbLast};
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

// Runs once, from the constructor. Every component is owned by the form, while SetParent
// separately decides which container shows it.
void TForm1::Design() {
    SetOuterSize(614, 420);
    SetLeft(163);
    SetTop(118);
    SetCaption(" Разделение навигатора между двумя таблицами");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    CustomersTable = new TTable(this);
    CustomersTable->DatabaseName = "BCDEMOS";
    CustomersTable->TableName = "CUSTOMER.DB";
    StoreSampleDefs(*CustomersTable, CustomersTable->TableName);
    CustomersSource = new TDataSource(this);
    CustomersSource->SetDataSet(CustomersTable);
    OrdersTable = new TTable(this);
    OrdersTable->DatabaseName = "BCDEMOS";
    OrdersTable->TableName = "ORDERS.DB";
    StoreSampleDefs(*OrdersTable, OrdersTable->TableName);
    OrdersSource = new TDataSource(this);
    OrdersSource->SetDataSet(OrdersTable);

    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->SetParent(this);
    // The designed heights stack without gaps: the bar takes 0 to 20, the customers' box 20 + 150
    // = 170, and the orders' box starts there and runs to 170 + 223 = 393.
    DBNavigator1->SetBounds(0, 0, 606, 20);
    DBNavigator1->SetAlign(alTop);
    DBNavigator1->SetShowHint(true);
    DBNavigator1->TabOrder = 0;

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(0, 20, 606, 150);
    GroupBox1->SetAlign(alTop);
    GroupBox1->SetCaption(" Заказчики ");
    GroupBox1->TabOrder = 1;

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(GroupBox1);
    // The grid ends at 15 + 104 = 119, which leaves room for the edit box from 124 to 148 inside a
    // group box 150 high.
    DBGrid1->SetBounds(2, 15, 602, 104);
    DBGrid1->SetAlign(alTop);
    DBGrid1->SetDataSource(CustomersSource);
    DBGrid1->SetTitleFont(TFont("MS Sans Serif", -10));
    TDBGridColumns& customers = *DBGrid1->Columns();
    customers.Add("CustNo", 62, std::nullopt, taRightJustify);
    customers.Add("Company", 136);
    customers.Add("Contact", 113);
    customers.Add("Phone", 90);
    customers.Add("City", 96);
    for (const char* field : {"Country", "Addr1", "FAX", "TaxRate", "Zip", "State", "LastInvoiceDate"}) customers.Add(field);
    DBGrid1->TabOrder = 0;

    DBEdit1 = new TDBEdit(this);
    DBEdit1->SetParent(GroupBox1);
    DBEdit1->SetBounds(65, 124, 111, 24);
    DBEdit1->SetDataSource(CustomersSource);
    DBEdit1->SetDataField("Company");
    // Both edit boxes share this handler, which tells them apart by Sender. The grids have no such
    // handler, so entering a grid leaves the navigator as it was.
    DBEdit1->OnEnter = Handler(this, &TForm1::DBEditEnter);
    DBEdit1->TabOrder = 1;

    GroupBox2 = new TGroupBox(this);
    GroupBox2->SetParent(this);
    GroupBox2->SetBounds(0, 170, 606, 223);
    GroupBox2->SetAlign(alClient);
    GroupBox2->SetCaption(" Заказы");
    GroupBox2->TabOrder = 2;

    DBGrid2 = new TDBGrid(this);
    DBGrid2->SetParent(GroupBox2);
    DBGrid2->SetBounds(2, 15, 602, 104);
    DBGrid2->SetAlign(alTop);
    DBGrid2->SetDataSource(OrdersSource);
    DBGrid2->SetTitleFont(TFont("MS Sans Serif", -10));
    TDBGridColumns& orders = *DBGrid2->Columns();
    // The -1 fills the width's place so that the alignment argument after it can be given.
    orders.Add("OrderNo", -1, std::nullopt, taRightJustify);
    orders.Add("CustNo", 60, std::nullopt, taRightJustify);
    orders.Add("ItemsTotal", 69);
    orders.Add("AmountPaid", 79);
    orders.Add("TaxRate", -1, std::nullopt, taRightJustify);
    orders.Add("SaleDate", 67);
    orders.Add("ShipDate", 69);
    orders.Add("ShipVIA", 57);
    for (const char* field : {"ShipToAddr1", "PaymentMethod", "Terms", "EmpNo", "Freight"}) orders.Add(field);
    DBGrid2->TabOrder = 0;

    DBEdit2 = new TDBEdit(this);
    DBEdit2->SetParent(GroupBox2);
    DBEdit2->SetBounds(65, 124, 49, 24);
    DBEdit2->SetDataSource(OrdersSource);
    DBEdit2->SetDataField("CustNo");
    DBEdit2->OnEnter = Handler(this, &TForm1::DBEditEnter);
    DBEdit2->TabOrder = 1;

    // Taking the focus fires OnEnter, and that gives the navigator its first source. The navigator
    // and both sources must therefore exist by now.
    SetActiveControl(DBEdit1);
    CustomersTable->Open();  // stored as open
    OrdersTable->Open();
}

// Source and button set are changed together, so the bar never keeps the customers' editing
// buttons while it serves the orders. Anything other than DBEdit1 counts as the orders' side; a
// third edit box using this handler would need a branch of its own.
void TForm1::DBEditEnter(TObject* Sender) {
    if (Sender == DBEdit1) {
        DBNavigator1->SetDataSource(CustomersSource);
        DBNavigator1->SetVisibleButtons(kAllNavigateButtons);
    } else {
        DBNavigator1->SetDataSource(OrdersSource);
        DBNavigator1->SetVisibleButtons(kMoveButtons);
    }
}
