#pragma once
// Lists the employees paid below a limit as the limit is typed, and raises
// their salaries by a percentage with an UPDATE whose two values are bound
// as parameters, then lists them again.
#include "platform/data/Query.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm6 : public TForm {
public:
    explicit TForm6(TComponent* Owner);

    TPanel* Panel1;
    TLabel* Label2;
    TEdit* Edit2;
    TLabel* Label1;
    TEdit* Edit1;
    TLabel* Label4;
    TBitBtn* Button1;
    TPanel* Panel2;
    TStaticText* Label3;
    TDBGrid* DBGrid1;
    TDataSource* DataSource6;
    TQuery* Query6;

    void Edit1Change(TObject* Sender);
    void Button1Click(TObject* Sender);

private:
    void Design();
    // Opens Query6 on its statement, showing an engine error in the SQL error display.
    void OpenGuarded();
};

extern TForm6* Form6;
