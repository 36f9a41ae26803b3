#pragma once
// The customers above and the orders of the current customer below, read
// through an ODBC data source by the data module's ADO tables; the window
// has no handlers of its own.
#include "sampledb/MasterDetailWindow.h"

class TForm1 : public TMasterDetailWindow {
public:
    explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;
