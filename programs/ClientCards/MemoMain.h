#pragma once
// A card of the clients table, one record at a time: the interests in a
// memo, the photo in an image, a navigator bar to move. No handlers: the
// data-aware controls do it all, editing included.
#include "platform/data/Table.h"
#include "platform/dbcontrols/DBCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TLabel* Label2;
    TLabel* Label1;
    TDBMemo* DBMemo1;
    TDBImage* DBImage1;
    TDBNavigator* DBNavigator1;
    TDataSource* DataSource1;
    TTable* Table1;
    TField* Table1LAST_NAME;
    TField* Table1FIRST_NAME;
    TField* Table1ACCT_NBR;
    TField* Table1ADDRESS_1;
    TField* Table1CITY;
    TField* Table1STATE;
    TField* Table1ZIP;
    TField* Table1TELEPHONE;
    TField* Table1DATE_OPEN;
    TField* Table1SS_NUMBER;
    TField* Table1PICTURE;
    TField* Table1BIRTH_DATE;
    TField* Table1RISK_LEVEL;
    TField* Table1OCCUPATION;
    TField* Table1OBJECTIVES;
    TField* Table1INTERESTS;
    TField* Table1IMAGE;

private:
    void Design();
};

extern TForm1* Form1;
