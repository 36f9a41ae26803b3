#pragma once
// Names read from a file, each with an icon: clicking a name shows its icon
// beside the list with a red arrow pointing at it. The icons live in a list
// of pointers that the window owns and frees when it closes.
#include "platform/classes/List.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TComponent* Owner);
    // Frees the icons if the window goes without being closed.
    ~TForm4() override;

    TListBox* ListBox4;
    TLabel* Label4;
    TImage* Image4;
    // Entry i holds the TIcon of line i of ListBox4.
    TList* IconList = nullptr;

    void ListBox4Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void Design();
    void LoadIcons();
    void FreeIcons();
};

extern TForm4* Form4;
