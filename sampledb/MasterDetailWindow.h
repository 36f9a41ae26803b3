#pragma once
// The window both master-detail programs show: the customers in an upper
// grid and, below, the orders of the customer it stands on. Its labels and
// the upper grid keep their heights; the orders grid takes what is left.
// Each program places it and binds it to its own data module's sources.
#include "platform/data/DataSource.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

class TMasterDetailWindow : public TForm {
public:
    TLabel* Label1;
    TDBGrid* DBGrid1;
    TLabel* Label2;
    TDBGrid* DBGrid2;

protected:
    TMasterDetailWindow(TComponent* Owner, int left, int top);
    void BindSources(TDataSource* customers, TDataSource* orders);

private:
    void Design(int left, int top);
};
