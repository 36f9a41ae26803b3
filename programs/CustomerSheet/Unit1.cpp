/*
 * Builds a window with a two-column customer report and buttons to preview or print it. Design
 * sets up the table, then the page, then the title, heading and detail bands with their texts, and
 * opens the table last. Both buttons hand over to the same report object, which takes its rows
 * from Table1.
 */
#include "Unit1.h"

#include "sampledb/SampleReports.h"
#include "sampledb/SampleSchema.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetOuterSize(614, 240);
    SetLeft(205);
    SetTop(119);
    SetCaption(" CustomerSheet -- Отчет по таблице Заказчики");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -13));

    Table1 = new TTable(this);
    Table1->DatabaseName = "BCDEMOS";
    Table1->TableName = "customer.db";
    StoreSampleDefs(*Table1, Table1->TableName);

    QuickRep1 = new TQuickRep(this);
    QuickRep1->SetParent(this);
    QuickRep1->SetBounds(0, 0, 485, 132);
    QuickRep1->DataSet = Table1;
    // The page is only 35 mm long, so a few rows fill a column and the report runs over many
    // pages.
    DesignSheetPage(*QuickRep1, 35.00, "Отчет по Заказчикам");
    QuickRep1->Page.Columns = 2;
    QuickRep1->Page.ColumnSpace = 10.00;

    QRBand1 = new TQRBand(this);
    QRLabel1 = new TQRLabel(this);
    DesignTitleBand(*QuickRep1, *QRBand1, *QRLabel1, "Отчет по Заказчикам");

    QRBand2 = new TQRBand(this);
    DesignColumnHeaderBand(*QuickRep1, *QRBand2);
    QRLabel2 = new TQRLabel(this);
    // The left offset of 16.93 matches that of the data text below, so the heading stands directly
    // over the names.
    DesignHeading(*QRBand2, *QRLabel2, "Компания", 16.93, 37.46);

    QRBand3 = new TQRBand(this);
    DesignRowBand(*QuickRep1, *QRBand3, rbDetail, 5.03);
    QRDBText1 = new TQRDBText(this);
    DesignDataText(*QRBand3, *QRDBText1, Table1, "Company", 16.93, 0.00, 37.57);

    Button1 = new TButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(24, 176, 88, 24);
    Button1->SetCaption("Просмотр");
    Button1->OnClick = Handler(this, &TForm1::Button1Click);

    Button2 = new TButton(this);
    Button2->SetParent(this);
    Button2->SetBounds(128, 176, 88, 24);
    Button2->SetCaption("Печать");
    Button2->OnClick = Handler(this, &TForm1::Button2Click);

    Table1->Open();  // stored as open
}

void TForm1::Button1Click(TObject*) { QuickRep1->Preview(); }

void TForm1::Button2Click(TObject*) { QuickRep1->Print(); }
