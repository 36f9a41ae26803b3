#pragma once
// A report of every customer's company name followed by the numbers of its
// orders: a detail band for the customer, a sub-detail band for each order.
#include "platform/data/Table.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* Owner);

    TQuickRep* QuickRep1;
    TQRBand* QRBand1;
    TQRLabel* QRLabel1;
    TQRBand* QRBand2;
    TQRLabel* QRLabel2;
    TQRLabel* QRLabel3;
    TQRBand* QRBand3;
    TQRDBText* QRDBText1;
    TQRSubDetail* QRSubDetail1;
    TQRDBText* QRDBText2;
    TTable* Table1;
    TTable* Table2;
    TDataSource* DataSource1;
    TDataSource* DataSource2;
    TButton* Button1;
    TButton* Button2;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

private:
    void Design();
};

extern TForm2* Form2;
