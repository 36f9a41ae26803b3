#pragma once
// A report of every employee's last name and salary, closed by a summary
// line with the number of employees and their average salary.
#include "platform/data/Table.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

class TForm3 : public TForm {
public:
    explicit TForm3(TComponent* Owner);

    TQuickRep* QuickRep1;
    TQRBand* QRBand1;
    TQRLabel* QRLabel1;
    TQRBand* QRBand2;
    TQRLabel* QRLabel2;
    TQRLabel* QRLabel3;
    TQRBand* QRBand3;
    TQRDBText* QRDBText1;
    TQRDBText* QRDBText2;
    TQRBand* QRBand4;
    TQRLabel* QRLabel4;
    TQRExpr* QRExpr1;
    TQRExpr* QRExpr2;
    TTable* Table1;
    TButton* Button1;
    TButton* Button2;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

private:
    void Design();
};

extern TForm3* Form3;
