#pragma once
// The customer and orders tables on the alias BCDEMOS, open from the start,
// the orders restricted to the current customer's range of their CustNo index.
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/forms/Forms.h"

class TDataModule1 : public TDataModule {
public:
    explicit TDataModule1(TComponent* Owner);

    TTable* CustomerTable;
    TDataSource* CustomerSource;
    TTable* OrdersTable;
    TDataSource* OrdersSource;

private:
    void Design();
};

extern TDataModule1* DataModule1;
