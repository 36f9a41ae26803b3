#pragma once
// A report of every customer's company name, in two columns per page,
// previewed or printed with one click.
#include "platform/data/Table.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TQuickRep* QuickRep1;
    TQRBand* QRBand1;
    TQRLabel* QRLabel1;
    TQRBand* QRBand2;
    TQRLabel* QRLabel2;
    TQRBand* QRBand3;
    TQRDBText* QRDBText1;
    TTable* Table1;
    TButton* Button1;
    TButton* Button2;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
