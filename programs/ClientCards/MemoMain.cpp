/*
 * Builds the card window and ties its controls to the clients table. The constructor calls
 * Design(), which declares the fields, sets a data source before the table, gives that source to
 * the memo, the image and the navigator, and opens the table last. Because the three share one
 * source, a move in the navigator changes what the other two show.
 */
#include "MemoMain.h"

#include "sampledb/SampleSchema.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetOuterSize(232, 204);
    SetLeft(384);
    SetTop(120);
    SetCaption("ClientCards <-- Clients");
    SetBorderIcons({biSystemMenu, biMinimize});
    SetColor(clBtnFace);
    SetFont(TFont("MS Sans Serif", -10));

    Table1 = new TTable(this);
    Table1->DatabaseName = "BCDEMOS";
    Table1->TableName = "clients.dbf";
    StoreSampleDefs(*Table1, Table1->TableName);
    // Of the seventeen fields declared here, INTERESTS and IMAGE reach a control. PICTURE is a
    // text of up to 15 characters; the photo comes from IMAGE.
    Table1LAST_NAME = Table1->DeclareField("LAST_NAME", ftString, 20);
    Table1FIRST_NAME = Table1->DeclareField("FIRST_NAME", ftString, 20);
    Table1ACCT_NBR = Table1->DeclareField("ACCT_NBR", ftFloat);
    Table1ADDRESS_1 = Table1->DeclareField("ADDRESS_1", ftString, 20);
    Table1CITY = Table1->DeclareField("CITY", ftString, 20);
    Table1STATE = Table1->DeclareField("STATE", ftString, 2);
    Table1ZIP = Table1->DeclareField("ZIP", ftString, 5);
    Table1TELEPHONE = Table1->DeclareField("TELEPHONE", ftString, 12);
    Table1DATE_OPEN = Table1->DeclareField("DATE_OPEN", ftDate);
    Table1SS_NUMBER = Table1->DeclareField("SS_NUMBER", ftFloat);
    Table1PICTURE = Table1->DeclareField("PICTURE", ftString, 15);
    Table1BIRTH_DATE = Table1->DeclareField("BIRTH_DATE", ftDate);
    Table1RISK_LEVEL = Table1->DeclareField("RISK_LEVEL", ftString, 8);
    Table1OCCUPATION = Table1->DeclareField("OCCUPATION", ftString, 20);
    Table1OBJECTIVES = Table1->DeclareField("OBJECTIVES", ftString, 10);
    Table1INTERESTS = Table1->DeclareField("INTERESTS", ftString, 120);
    Table1IMAGE = Table1->DeclareField("IMAGE", ftTypedBinary, 1);
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Table1);

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    // Without this the label would shrink to its text; at a fixed 65 pixels it is as wide as the
    // memo, and the caption is centred above it.
    Label2->SetAutoSize(false);
    Label2->SetBounds(7, 0, 65, 13);
    Label2->SetAlignment(taCenter);
    Label2->SetCaption("Интересы");

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(115, 0, 28, 13);
    Label1->SetAlignment(taRightJustify);
    Label1->SetCaption("Фото");

    DBMemo1 = new TDBMemo(this);
    DBMemo1->SetParent(this);
    DBMemo1->SetBounds(7, 13, 65, 98);
    DBMemo1->SetDataSource(DataSource1);
    DBMemo1->SetDataField("INTERESTS");
    DBMemo1->TabOrder = 2;

    DBImage1 = new TDBImage(this);
    DBImage1->SetParent(this);
    DBImage1->SetBounds(78, 13, 98, 98);
    DBImage1->SetDataSource(DataSource1);
    DBImage1->SetDataField("IMAGE");
    DBImage1->TabOrder = 1;

    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->SetParent(this);
    // 157 + 20 = 177, the height of the client area. The alignment below keeps the bar at the
    // bottom and stretches it as the window widens.
    DBNavigator1->SetBounds(0, 157, 224, 20);
    DBNavigator1->SetAlign(alBottom);
    DBNavigator1->SetDataSource(DataSource1);
    // The four buttons share the width, 224 / 4 = 56 pixels each. There is no button to post, so
    // an edit is written by moving to another record or closing the window.
    DBNavigator1->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    // Tab goes from the navigator to the image and then the memo, against the order of creation.
    DBNavigator1->TabOrder = 0;

    Table1->Open();  // stored as open
}
