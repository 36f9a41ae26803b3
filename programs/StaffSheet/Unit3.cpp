/*
 * Builds a window whose table feeds a printed report, with one button to preview it and one to
 * print it. The constructor runs Design, which creates the table, the report with its title,
 * heading, detail and summary bands, and then the buttons. The table is opened last, and from then
 * on only the button clicks do any work.
 */
#include "Unit3.h"

#include "sampledb/SampleReports.h"
#include "sampledb/SampleSchema.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm3::Design() {
    SetOuterSize(614, 240);
    SetLeft(254);
    SetTop(119);
    SetCaption(" StaffSheet -- Отчет по таблице Служащие");
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -13));

    // Each component takes the form as its owner and is freed along with it, so the class needs no
    // destructor.
    Table1 = new TTable(this);
    Table1->DatabaseName = "BCDEMOS";
    Table1->TableName = "employee.db";
    StoreSampleDefs(*Table1, Table1->TableName);
    Table1->SetFiltered(true);  // with no condition: every employee

    QuickRep1 = new TQuickRep(this);
    QuickRep1->SetParent(this);
    QuickRep1->SetBounds(0, 0, 485, 132);
    QuickRep1->DataSet = Table1;
    DesignSheetPage(*QuickRep1, 35.00, "Отчет по Служащим");

    QRBand1 = new TQRBand(this);
    QRLabel1 = new TQRLabel(this);
    DesignTitleBand(*QuickRep1, *QRBand1, *QRLabel1, "Отчет по Служащим");

    QRBand2 = new TQRBand(this);
    DesignColumnHeaderBand(*QuickRep1, *QRBand2);
    QRLabel2 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel2, "Фамилия", 16.93, 22.23);
    QRLabel3 = new TQRLabel(this);
    DesignHeading(*QRBand2, *QRLabel3, "Оклад", 40.64, 22.23);

    // This band is repeated for each record, while the summary band further down is placed once
    // after the last one.
    QRBand3 = new TQRBand(this);
    DesignRowBand(*QuickRep1, *QRBand3, rbDetail, 5.03);
    QRDBText1 = new TQRDBText(this);
    DesignDataText(*QRBand3, *QRDBText1, Table1, "LastName", 16.93, 0.00, 22.23);
    QRDBText2 = new TQRDBText(this);
    DesignDataText(*QRBand3, *QRDBText2, Table1, "Salary", 40.75, 0.00, 22.23);

    QRBand4 = new TQRBand(this);
    DesignRowBand(*QuickRep1, *QRBand4, rbSummary, 5.29);
    QRLabel4 = new TQRLabel(this);  // the rule above the totals
    QRLabel4->SetParent(QRBand4);
    QRLabel4->Caption = " ";
    QRLabel4->Left = 16.93;
    QRLabel4->Top = 0.00;
    // From 16.93 this width reaches 69.63, so the line spans both totals, the second of which is
    // designed to end at 70.11.
    QRLabel4->Width = 52.70;
    QRLabel4->Height = 4.66;
    QRLabel4->Font = {"Arial", 10, clBlack, {fsBold}};
    QRLabel4->Transparent = true;
    // The caption is a single space, so this top edge is all that the label shows.
    QRLabel4->Frame.DrawTop = true;
    QRLabel4->Frame.Color = clBlack;

    QRExpr1 = new TQRExpr(this);
    QRExpr1->SetParent(QRBand4);
    QRExpr1->SetExpression("COUNT");
    QRExpr1->Left = 16.93;
    QRExpr1->Top = 0.79;
    QRExpr1->Width = 11.91;
    QRExpr1->Height = 4.50;
    // The printed box takes the width of its text, so the Width above holds only for the design.
    QRExpr1->AutoSize = true;
    QRExpr1->Font = {"Arial", 10, clBlack, {}};
    QRExpr1->Color = clWhite;
    QRExpr1->Alignment = taLeftJustify;
    QRExpr1->ResetAfterPrint = false;

    QRExpr2 = new TQRExpr(this);
    QRExpr2->SetParent(QRBand4);
    QRExpr2->SetExpression("AVERAGE(Salary)");
    QRExpr2->Left = 41.01;
    QRExpr2->Top = 0.79;
    QRExpr2->Width = 29.10;
    QRExpr2->Height = 4.50;
    QRExpr2->AutoSize = true;
    QRExpr2->Font = {"Arial", 10, clBlack, {}};
    QRExpr2->Color = clWhite;
    QRExpr2->Alignment = taLeftJustify;
    QRExpr2->ResetAfterPrint = false;

    Button1 = new TButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(24, 176, 88, 24);
    Button1->SetCaption("Просмотр");
    Button1->OnClick = Handler(this, &TForm3::Button1Click);

    Button2 = new TButton(this);
    Button2->SetParent(this);
    Button2->SetBounds(128, 176, 88, 24);
    Button2->SetCaption("Печать");
    Button2->OnClick = Handler(this, &TForm3::Button2Click);

    // The database and table names must be set before this call, since they decide what is opened.
    Table1->Open();  // stored as open
}

// With no records to report, a message box appears in place of the preview window.
void TForm3::Button1Click(TObject*) { QuickRep1->Preview(); }

void TForm3::Button2Click(TObject*) { QuickRep1->Print(); }
