/*
 * Builds a window with a three-band report over one table and two buttons that run it. The
 * constructor leaves all the work to Design, which creates the controls, binds the data items to
 * Table1 and opens the table as its last step. Both button handlers then act on the same
 * QuickRep1, one showing it and one printing it.
 */
#include "Unit4.h"

#include "sampledb/SampleReports.h"
#include "sampledb/SampleSchema.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm4::Design() {
    SetOuterSize(614, 288);
    SetLeft(211);
    SetTop(120);
    SetCaption(" ClientSheet -- Отчет по таблице Клиенты");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -13));

    Table1 = new TTable(this);
    Table1->DatabaseName = "BCDEMOS";
    Table1->TableName = "clients.dbf";
    // TableName is passed on here, so it has to be set before this call.
    StoreSampleDefs(*Table1, Table1->TableName);

    QuickRep1 = new TQuickRep(this);
    QuickRep1->SetParent(this);
    QuickRep1->SetBounds(0, 0, 485, 170);
    QuickRep1->DataSet = Table1;
    DesignSheetPage(*QuickRep1, 45.00, "Отчет по Клиентам");

    QRBand1 = new TQRBand(this);
    QRLabel1 = new TQRLabel(this);
    DesignTitleBand(*QuickRep1, *QRBand1, *QRLabel1, "Отчет по Клиентам");

    QRBand2 = new TQRBand(this);
    DesignColumnHeaderBand(*QuickRep1, *QRBand2);
    QRLabel2 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel2, "Имя", 16.93, 22.23);
    QRLabel3 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel3, "Фамилия", 42.33, 22.23);
    QRLabel4 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel4, "Фото", 67.73, 22.23);

    QRBand3 = new TQRBand(this);
    DesignRowBand(*QuickRep1, *QRBand3, rbDetail, 22.23);
    QRDBText1 = new TQRDBText(this);
    // The left offset and width repeat those of the heading above (16.93 and 22.23), which keeps
    // the column under its title. Change both together.
    DesignDataText(*QRBand3, *QRDBText1, Table1, "FIRST_NAME", 16.93, 10.05, 22.23);
    QRDBText2 = new TQRDBText(this);
    DesignDataText(*QRBand3, *QRDBText2, Table1, "LAST_NAME", 42.33, 10.05, 22.23);
    QRDBImage1 = new TQRDBImage(this);
    QRDBImage1->SetParent(QRBand3);
    QRDBImage1->DataSet = Table1;
    QRDBImage1->DataField = "IMAGE";
    QRDBImage1->Left = 67.73;
    // The box ends at 0.85 + 20.32 = 21.17, inside the 22.23 row height.
    QRDBImage1->Top = 0.85;
    QRDBImage1->Width = 20.32;
    QRDBImage1->Height = 20.32;
    QRDBImage1->Stretch = true;

    Button1 = new TButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(24, 224, 88, 24);
    Button1->SetCaption("Просмотр");
    Button1->OnClick = Handler(this, &TForm4::Button1Click);

    Button2 = new TButton(this);
    Button2->SetParent(this);
    Button2->SetBounds(128, 224, 88, 24);
    Button2->SetCaption("Печать");
    Button2->OnClick = Handler(this, &TForm4::Button2Click);

    // Opened once every data item has its table and field; if this throws, the form is not
    // constructed.
    Table1->Open();  // stored as open
}

void TForm4::Button1Click(TObject*) { QuickRep1->Preview(); }

void TForm4::Button2Click(TObject*) { QuickRep1->Print(); }
