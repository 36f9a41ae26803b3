#pragma once
// Lists the employees paid above a typed amount, through a statement built
// from the amount and shown in the caption.
#include "platform/data/Query.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TPanel* Panel1;
    TLabel* Label1;
    TEdit* Edit1;
    TLabel* Label2;
    TBitBtn* Button1;
    TPanel* Panel2;
    TStaticText* Label3;
    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TQuery* Query1;

    void Button1Click(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
