#pragma once
// The customers in a grid, found by the value of any one field: a click on a
// cell copies its field's name and its value into the two edit boxes, the
// find button locates the first customer whose field begins with the value
// (letters in any case) and says in the status bar whether one was found.
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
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
    TEdit* Edit2;
    TBitBtn* BitBtn1;
    TDBGrid* DBGrid1;
    TStatusBar* StatusBar1;
    TDataSource* DataSource1;
    TTable* CustTable;

    void DBGrid1CellClick(TColumn* Column);
    void BitBtn1Click(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
