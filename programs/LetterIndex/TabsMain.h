#pragma once
// The employees under alphabet tabs A to Z: choosing another tab filters the
// table to the last names that begin with its letter.
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TTabControl* Letters;
    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TTable* EmpTable;

    void LettersChange(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
