#pragma once
// The customer and orders tables of the ODBC data source "Paradox Database",
// through one ADO connection; the orders sorted on CustNo and kept to those
// of the current customer.
#include "platform/data/ADODB.h"
#include "platform/data/DataSource.h"
#include "platform/forms/Forms.h"

class TDataModule2 : public TDataModule {
public:
    explicit TDataModule2(TComponent* Owner);

    TADOConnection* ADOConnection1;
    TADOTable* CustomerTable;
    TDataSource* CustomerSource;
    TADOTable* OrdersTable;
    TDataSource* OrdersSource;

private:
    void Design();
};

extern TDataModule2* DataModule2;
