#pragma once
// The employees in a read-only grid whose whole rows can be selected several
// at a time; each click on a data cell writes the number selected into the
// caption, the noun in the form the count takes.
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TTable* EmpTable;

    void DBGrid1CellClick(TColumn* Column);

private:
    void Design();
};

extern TForm1* Form1;
