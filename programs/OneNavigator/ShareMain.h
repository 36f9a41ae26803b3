#pragma once
// Customers and orders in two independent grids, each with an edit box, and
// one navigator bar that serves the table whose edit box last took the focus.
#include "platform/data/Table.h"
#include "platform/dbcontrols/DBCtrls.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TDBNavigator* DBNavigator1;
    TGroupBox* GroupBox1;
    TDBGrid* DBGrid1;
    TDBEdit* DBEdit1;
    TGroupBox* GroupBox2;
    TDBGrid* DBGrid2;
    TDBEdit* DBEdit2;
    TTable* CustomersTable;
    TDataSource* CustomersSource;
    TTable* OrdersTable;
    TDataSource* OrdersSource;

    void DBEditEnter(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
