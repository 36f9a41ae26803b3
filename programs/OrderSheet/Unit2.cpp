/*
 * Builds the window of a master-detail report and runs it from two buttons. Design creates two
 * linked tables, lays the report's bands over them and opens both, so the data is ready before a
 * button is pressed. The report steps through the customers, and the link narrows the orders to
 * those of the current one. Preview and print share the same report object and tables.
 */
#include "Unit2.h"

#include "sampledb/SampleReports.h"
#include "sampledb/SampleSchema.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm2::Design() {
    SetOuterSize(614, 262);
    SetLeft(191);
    SetTop(119);
    SetCaption(" OrderSheet -- Отчет по связанным таблицам Заказчики --> Заказы");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -13));

    Table1 = new TTable(this);
    Table1->DatabaseName = "BCDEMOS";
    Table1->TableName = "customer.db";
    StoreSampleDefs(*Table1, Table1->TableName);
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Table1);

    Table2 = new TTable(this);
    Table2->DatabaseName = "BCDEMOS";
    Table2->TableName = "orders.db";
    StoreSampleDefs(*Table2, Table2->TableName);
    // The link works through this index: with MasterFields it limits Table2 to the orders whose
    // CustNo equals that of Table1's current record. Without it the sub-detail band would not be
    // held to one customer's orders.
    Table2->IndexName = "CustNo";
    Table2->SetMasterSource(DataSource1);
    Table2->MasterFields = "CustNo";
    DataSource2 = new TDataSource(this);
    DataSource2->SetDataSet(Table2);

    QuickRep1 = new TQuickRep(this);
    QuickRep1->SetParent(this);
    QuickRep1->SetBounds(0, 0, 485, 151);
    // The report walks the master table; Table2 is given to the sub-detail band alone.
    QuickRep1->DataSet = Table1;
    DesignSheetPage(*QuickRep1, 40.00, "Отчет по Заказам");

    QRBand1 = new TQRBand(this);
    QRLabel1 = new TQRLabel(this);
    DesignTitleBand(*QuickRep1, *QRBand1, *QRLabel1, "Отчет по Заказам");

    QRBand2 = new TQRBand(this);
    DesignColumnHeaderBand(*QuickRep1, *QRBand2);
    QRLabel2 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel2, "Компания", 16.93, 37.46);
    QRLabel3 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel3, "№№ заказов", 57.57, 23.92, taCenter);

    QRBand3 = new TQRBand(this);
    DesignRowBand(*QuickRep1, *QRBand3, rbDetail, 5.03);
    QRDBText1 = new TQRDBText(this);
    DesignDataText(*QRBand3, *QRDBText1, Table1, "Company", 16.93, 0.00, 37.57);

    QRSubDetail1 = new TQRSubDetail(this);
    QRSubDetail1->DataSet = Table2;
    DesignRowBand(*QuickRep1, *QRSubDetail1, rbSubDetail, 4.76);
    QRDBText2 = new TQRDBText(this);
    // Set almost exactly under its heading, 57.68 against 57.57, and centred like it, so the
    // numbers line up with the title.
    DesignDataText(*QRSubDetail1, *QRDBText2, Table2, "OrderNo", 57.68, 0.00, 23.81, taCenter);

    Button1 = new TButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(24, 200, 88, 24);
    Button1->SetCaption("Просмотр");
    Button1->OnClick = Handler(this, &TForm2::Button1Click);

    Button2 = new TButton(this);
    Button2->SetParent(this);
    Button2->SetBounds(128, 200, 88, 24);
    Button2->SetCaption("Печать");
    Button2->OnClick = Handler(this, &TForm2::Button2Click);

    // Opened last, once the link and the bands are set, and master before detail. Nothing here
    // catches a failure, so a missing table ends the constructor with an exception.
    Table1->Open();  // both stored as open
    Table2->Open();
}

void TForm2::Button1Click(TObject*) { QuickRep1->Preview(); }

void TForm2::Button2Click(TObject*) { QuickRep1->Print(); }
