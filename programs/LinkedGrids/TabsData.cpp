/*
 * Builds both tables and their sources in code and links them: the orders take the customers'
 * source as master, so the current customer decides which orders show.
 */
#include "TabsData.h"

#include "sampledb/SampleSchema.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(TComponent* Owner) : TDataModule(Owner) { Design(); }

void TDataModule1::Design() {
    CustomerTable = new TTable(this);
    CustomerTable->DatabaseName = "BCDEMOS";
    CustomerTable->TableName = "customer.db";
    StoreSampleDefs(*CustomerTable, "customer.db");

    CustomerSource = new TDataSource(this);
    CustomerSource->SetDataSet(CustomerTable);

    OrdersTable = new TTable(this);
    OrdersTable->DatabaseName = "BCDEMOS";
    OrdersTable->TableName = "orders.db";
    OrdersTable->IndexName = "CustNo";
    OrdersTable->MasterFields = "CustNo";
    // The link goes through the source, not the table, so CustomerSource must exist by now.
    OrdersTable->SetMasterSource(CustomerSource);
    StoreSampleDefs(*OrdersTable, "orders.db");

    OrdersSource = new TDataSource(this);
    OrdersSource->SetDataSet(OrdersTable);

    // Open in the design: the customers first, then their orders.
    CustomerTable->SetActive(true);
    OrdersTable->SetActive(true);
}
