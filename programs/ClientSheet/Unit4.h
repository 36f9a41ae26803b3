/*
 * Declares a form that is complete once constructed, because its constructor runs the private
 * Design. The controls are created with the form as their owner, so these pointers must not be
 * deleted separately. They are public, which lets the tests reach them directly.
 */
#pragma once
// A report of every client's first and last name beside the client's photo.
#include "platform/data/Table.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TComponent* Owner);

    TQuickRep* QuickRep1;
    TQRBand* QRBand1;
    TQRLabel* QRLabel1;
    TQRBand* QRBand2;
    TQRLabel* QRLabel2;
    TQRLabel* QRLabel3;
    TQRLabel* QRLabel4;
    TQRBand* QRBand3;
    TQRDBText* QRDBText1;
    TQRDBText* QRDBText2;
    TQRDBImage* QRDBImage1;
    TTable* Table1;
    TButton* Button1;
    TButton* Button2;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

private:
    void Design();
};

extern TForm4* Form4;
