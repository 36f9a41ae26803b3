#pragma once
// The data of OrderBuyer: the orders table, and the query for the customer
// of the current order, run again whenever the current order changes.
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/forms/Forms.h"

class TDataModule1 : public TDataModule {
public:
    explicit TDataModule1(TComponent* Owner);

    TDataSource* CustomerSource;
    TDataSource* OrdersSource;
    TTable* OrdersTable;
    TQuery* CustomerQuery;

    void OrdersSourceDataChange(TObject* Sender, TField* Field);

private:
    void Design();
};

extern TDataModule1* DataModule1;
