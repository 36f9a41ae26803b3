#include "TabsData.h"

TDataModule2* DataModule2 = nullptr;

namespace {
// The folder named by DBQ and DefaultDir is a Windows one; the data source
// chooses the database.
const char* const kConnectionString =
    "Provider=MSDASQL.1;Persist Security Info=False;Connect Timeout=15;"
    "Extended Properties=\"DSN=Paradox Database;DBQ=c:\\PROGRAM FILES\\COMMON FILES\\SHARED\\DATA;"
    "DefaultDir=c:\\PROGRAM FILES\\COMMON FILES\\SHARED\\DATA;DriverId=538;FIL=Paradox 5.X;"
    "MaxBufferSize=2048;PageTimeout=5;\";Locale Identifier=1049;";
}  // namespace

TDataModule2::TDataModule2(TComponent* Owner) : TDataModule(Owner) { Design(); }

void TDataModule2::Design() {
    ADOConnection1 = new TADOConnection(this);
    ADOConnection1->ConnectionString = kConnectionString;
    ADOConnection1->LoginPrompt = false;

    CustomerTable = new TADOTable(this);
    CustomerTable->SetConnection(ADOConnection1);
    CustomerTable->TableName = "customer";
    CustomerTable->CursorType = ctStatic;

    CustomerSource = new TDataSource(this);
    CustomerSource->SetDataSet(CustomerTable);

    OrdersTable = new TADOTable(this);
    OrdersTable->SetConnection(ADOConnection1);
    OrdersTable->TableName = "orders";
    OrdersTable->CursorType = ctStatic;
    OrdersTable->IndexFieldNames = "CustNo";
    OrdersTable->MasterFields = "CustNo";
    OrdersTable->SetMasterSource(CustomerSource);

    OrdersSource = new TDataSource(this);
    OrdersSource->SetDataSet(OrdersTable);

    // Opened as the module is created, so the program starts as LinkedGrids
    // does and a data source that cannot be reached is reported at start.
    ADOConnection1->Open();
    CustomerTable->Open();
    OrdersTable->Open();
}
