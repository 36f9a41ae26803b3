#pragma once
// Runs whatever statement is typed into the memo and shows its result in a
// grid whose columns follow the result.
#include "platform/data/Query.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm3 : public TForm {
public:
    explicit TForm3(TComponent* Owner);

    TPanel* Panel1;
    TLabel* Label1;
    TMemo* Memo1;
    TBitBtn* Button1;
    TPanel* Panel2;
    TStaticText* Label2;
    TDBGrid* DBGrid1;
    TQuery* Query3;
    TDataSource* DataSource3;

    void Button1Click(TObject* Sender);

private:
    void Design();
};

extern TForm3* Form3;
