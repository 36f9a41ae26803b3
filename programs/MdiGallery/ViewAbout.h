#pragma once
// The About box: what the program is, and a link that opens a web address
// in the desktop's browser. It lives as long as the program, shown modally
// and hidden again.
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TAboutBox : public TForm {
public:
    explicit TAboutBox(TComponent* Owner);

    TGroupBox* GroupBox1;
    TImage* ProgramIcon;
    TLabel* Project;
    TLabel* Label1;
    TLabel* Author;
    TLabel* Label2;
    TLabel* Version;
    TLabel* Label3;
    TLabel* Link;
    TLabel* HyperLink;
    TButton* OKButton;

    void HyperLinkClick(TObject* Sender);
    void HyperLinkMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

private:
    void Design();
    TLabel* DesignLabel(int left, int top, const char* caption);
    // The link's colour and cursor: red with a hand while the mouse is on it.
    void ShowLink(TColor color, TCursor cursor);
};

extern TAboutBox* AboutBox;
