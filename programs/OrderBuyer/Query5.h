#pragma once
// The orders in the lower grid and, in the upper one, the customer who
// placed the current order. The window has no code of its own: the data
// module links the two.
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Forms.h"

class TForm5 : public TForm {
public:
    explicit TForm5(TComponent* Owner);

    TLabel* Label1;
    TDBGrid* DBGrid1;
    TLabel* Label2;
    TDBGrid* DBGrid2;

private:
    void Design();
};

extern TForm5* Form5;
