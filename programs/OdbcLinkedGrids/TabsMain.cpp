#include "TabsMain.h"

#include "TabsData.h"
#include "platform/forms/Forms.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TMasterDetailWindow(Owner, 153, 225) {
    // The grids name the data module's sources, bound once it exists.
    WhenCreated(this, DataModule2,
                [this] { BindSources(DataModule2->CustomerSource, DataModule2->OrdersSource); });
}
