#pragma once
// An entry form over the Test table of the database file beside the program:
// two edit boxes for a name and a surname, ADD to start a new row, and a
// navigator bar to move, post, cancel, edit and delete.
#include "platform/data/ADODB.h"
#include "platform/dbcontrols/DBCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TLabel* Label3;
    TLabel* Label1;
    TDBEdit* DBEdit1;
    TLabel* Label2;
    TDBEdit* DBEdit2;
    TButton* Button1;
    TDBNavigator* DBNavigator1;
    TADOConnection* ADOConnection1;
    TADOQuery* ADOQuery1;
    TDataSource* DataSource1;

    void Button1Click(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
