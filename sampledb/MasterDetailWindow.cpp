/*
 * Lays out a form in code as two captioned data grids, one above the other. The constructor runs
 * the whole layout, so both grids exist by the time a derived class can call BindSources. That
 * call only attaches the two sources; the link between customer and orders is not made here.
 */
#include "sampledb/MasterDetailWindow.h"

namespace {
const char* const kCaption = " Cвязь таблиц по принципу master-detail  (один-ко-многим)";
const char* const kMasterCaption = "Главная таблица заказчиков Customer -  master";
const char* const kDetailCaption = "Подчиненная таблица заказов Orders -  detail";
// CustNo is left out because Design adds it first, with a width of its own; OrderNo is treated
// likewise below.
const char* const kCustomerColumns[] = {"Company", "Addr1", "City",    "State",   "Zip", "Country",
                                        "Phone",   "FAX",   "TaxRate", "Contact", "LastInvoiceDate"};
const char* const kOrderColumns[] = {"CustNo", "SaleDate", "ShipDate",   "EmpNo",   "ShipVIA",   "Terms",
                                     "PaymentMethod", "ItemsTotal", "TaxRate", "Freight", "AmountPaid"};
constexpr int kFirstColumnWidth = 60;
}  // namespace

TMasterDetailWindow::TMasterDetailWindow(TComponent* Owner, int left, int top) : TForm(Owner) { Design(left, top); }

void TMasterDetailWindow::Design(int left, int top) {
    // The controls fill 606 by 305 (126 + 179), which leaves 8 and 27 for the frame and title bar.
    SetOuterSize(614, 332);
    SetLeft(left);
    SetTop(top);
    SetCaption(kCaption);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10, clBlack});

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    // The tops follow on without gaps (0 + 20 = 20, 20 + 86 = 106, 106 + 20 = 126), so a changed
    // height means moving everything beneath it.
    Label1->SetBounds(0, 0, 606, 20);
    Label1->SetAlign(alTop);
    Label1->SetAlignment(taCenter);
    Label1->SetAutoSize(false);
    Label1->SetCaption(kMasterCaption);
    Label1->SetFont({"MS Sans Serif", -16, clBlack, {fsBold, fsItalic}});

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetParent(this);
    DBGrid1->SetBounds(0, 20, 606, 86);
    DBGrid1->SetAlign(alTop);
    DBGrid1->SetTitleFont({"MS Sans Serif", -10, clBlack});
    DBGrid1->TabOrder = 1;
    DBGrid1->Columns()->Add("CustNo", kFirstColumnWidth);
    for (const char* field : kCustomerColumns) DBGrid1->Columns()->Add(field);

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetBounds(0, 106, 606, 20);
    Label2->SetAlign(alTop);
    Label2->SetAlignment(taCenter);
    Label2->SetAutoSize(false);
    Label2->SetCaption(kDetailCaption);
    Label2->SetFont({"MS Sans Serif", -16, clNavy, {fsBold, fsItalic}});

    DBGrid2 = new TDBGrid(this);
    DBGrid2->SetParent(this);
    DBGrid2->SetBounds(0, 126, 606, 179);
    // 179 is just the height at the designed size, since alClient follows the form.
    DBGrid2->SetAlign(alClient);
    DBGrid2->SetTitleFont({"MS Sans Serif", -10, clBlack});
    // The orders grid comes first in the tab order although it is created last.
    DBGrid2->TabOrder = 0;
    DBGrid2->Columns()->Add("OrderNo", kFirstColumnWidth);
    for (const char* field : kOrderColumns) DBGrid2->Columns()->Add(field);
}

void TMasterDetailWindow::BindSources(TDataSource* customers, TDataSource* orders) {
    DBGrid1->SetDataSource(customers);
    DBGrid2->SetDataSource(orders);
}
