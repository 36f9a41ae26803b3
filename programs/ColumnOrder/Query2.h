#pragma once
// Lists every employee and sorts them on the column whose title is clicked,
// by running the query again with an ORDER BY on that column's field.
#include "platform/data/Query.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* Owner);

    TPanel* Panel2;
    TStaticText* Label2;
    TDBGrid* DBGrid1;
    TDataSource* DataSource2;
    TQuery* Query2;

    void DBGrid1TitleClick(TColumn* Column);

private:
    void Design();
};

extern TForm2* Form2;
