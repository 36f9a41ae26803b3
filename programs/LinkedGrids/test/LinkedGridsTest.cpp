// LinkedGrids over the alias BCDEMOS: the master-detail cases both routes pass.
#include "TabsData.h"
#include "TabsMain.h"
#include "platform/forms/Keys.h"
#include "sampledb/test/MasterDetailCases.h"

namespace {
struct AliasRoute {
    static void Start() {
        // The window comes before the data module, so its grids can bind their sources only once
        // DataModule1 exists.
        Application->CreateForm(Form1);
        Application->CreateForm(DataModule1);
        Form1->Show();
    }
    static void Stop() {
        Free(DataModule1);
        // Cleared at once, so that the next Start doesn't meet a pointer to a freed object.
        DataModule1 = nullptr;
        Free(Form1);
        Form1 = nullptr;
    }
    static TMasterDetailWindow* Window() { return Form1; }
    static TDataSet* Customers() { return DataModule1->CustomerTable; }
    static TDataSet* Orders() { return DataModule1->OrdersTable; }
};
}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(LinkedGrids, MasterDetail, AliasRoute);
