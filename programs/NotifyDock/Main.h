#pragma once
// A program that lives as an icon in the notification area: it starts
// minimised and off the task bar, and the icon's menu (or the window's)
// brings the window back, hides it again or ends the program.
#include "platform/forms/Forms.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/StdCtrls.h"
#include "platform/shell/TrayIcon.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TButton* HideButton1;
    TButton* ExitButton1;
    TTrayIcon* TrayIcon1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Restore1;
    TMenuItem* Hide1;
    TMenuItem* Exit1;

    void Restore1Click(TObject* Sender);
    void Hide1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);

private:
    void Design();
};

extern TForm1* Form1;
