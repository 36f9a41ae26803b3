#pragma once
// Lists the countries with a population below a typed number, smallest
// first, through a statement fixed at design time whose one value is a
// named parameter; the statement shows, read-only, above the grid.
#include "platform/data/Query.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TComponent* Owner);

    TPanel* Panel1;
    TLabel* Label1;
    TEdit* Edit1;
    TBitBtn* Button1;
    TMemo* Memo1;
    TPanel* Panel2;
    TStaticText* Label2;
    TDBGrid* DBGrid1;
    TDataSource* DataSource4;
    TQuery* Query4;

    void Button1Click(TObject* Sender);

private:
    void Design();
};

extern TForm4* Form4;
