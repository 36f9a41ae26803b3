#include "TabsData.h"

#include "sampledb/SampleSchema.h"
#include "sampledb/SqlErrorDisplay.h"

TDataModule1* DataModule1 = nullptr;

namespace {
const char* const kErrorCaption = " SQL Error";
// The order's customer number is its second field.
constexpr int kCustNoField = 1;
}  // namespace

TDataModule1::TDataModule1(TComponent* Owner) : TDataModule(Owner) { Design(); }

void TDataModule1::Design() {
    CustomerQuery = new TQuery(this);
    CustomerQuery->DatabaseName = "BCDEMOS";
    CustomerQuery->SQL->Add("SELECT * FROM Customer WHERE CustNo = :CustNo");
    CustomerQuery->SQL->Add("");
    CustomerQuery->ParamByName("CustNo")->DataType = ftFloat;
    CustomerSource = new TDataSource(this);
    CustomerSource->SetDataSet(CustomerQuery);

    OrdersTable = new TTable(this);
    OrdersTable->DatabaseName = "BCDEMOS";
    OrdersTable->TableName = "orders.db";
    StoreSampleDefs(*OrdersTable, "orders.db");
    OrdersSource = new TDataSource(this);
    OrdersSource->SetDataSet(OrdersTable);
    OrdersSource->OnDataChange = Handler(this, &TDataModule1::OrdersSourceDataChange);

    OrdersTable->SetActive(true);  // stored as open: its first order's customer is shown at once
}

void TDataModule1::OrdersSourceDataChange(TObject*, TField*) {
    CustomerQuery->Close();
    // A new order without a customer yet reads as 0.
    CustomerQuery->ParamByName("CustNo")->SetAsInteger(OrdersTable->Fields(kCustNoField)->AsInteger());
    try {
        if (!CustomerQuery->Prepared()) CustomerQuery->Prepare();  // once: it stays prepared
        CustomerQuery->Open();
    } catch (const EDBEngineError& E) {
        ShowSqlError(E, kErrorCaption);
    }
}
