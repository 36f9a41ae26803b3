#include "TabsMain.h"

#include "TabsData.h"
#include "platform/forms/Forms.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TMasterDetailWindow(Owner, 169, 202) {
    // The grids name the data module's sources, bound once it exists.
    WhenCreated(this, DataModule1,
                [this] { BindSources(DataModule1->CustomerSource, DataModule1->OrdersSource); });
}
