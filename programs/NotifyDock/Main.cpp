/*
 * Builds a small dialog together with its tray icon and one popup menu that both share. Menu items
 * and buttons lead to the same three handlers, which act through the global Form1 rather than
 * through this, so that pointer must be set before any of them runs.
 */
#include "Main.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kCaption = "Приложение остается в SystemTray";
const char* const kTrayHint = "CallTray";
const char* const kTrayPicture = "NotifyDock/Tray.ico";
const char* const kRestoreCaption = "Восстановить";
const char* const kHideCaption = "Спрятать";
const char* const kExitCaption = "Выход";
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetClientSize(380, 187);
    SetPosition(poScreenCenter);
    SetCaption(kCaption);
    SetBorderStyle(bsDialog);
    SetBorderIcons({biMinimize});
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -11});
    // The form starts minimised; Restore1Click or a double click on the icon brings it up.
    SetWindowState(wsMinimized);

    PopupMenu1 = new TPopupMenu(this);
    Restore1 = new TMenuItem(this);
    Restore1->SetCaption(kRestoreCaption);
    Restore1->OnClick = Handler(this, &TForm1::Restore1Click);
    Hide1 = new TMenuItem(this);
    Hide1->SetCaption(kHideCaption);
    Hide1->OnClick = Handler(this, &TForm1::Hide1Click);
    Exit1 = new TMenuItem(this);
    Exit1->SetCaption(kExitCaption);
    Exit1->OnClick = Handler(this, &TForm1::Exit1Click);
    // The order matters to the desktop test, which finds an item by its position among three equal
    // parts of the menu's height.
    for (TMenuItem* item : {Restore1, Hide1, Exit1}) PopupMenu1->Items()->Add(item);
    PopupMenu = PopupMenu1;

    HideButton1 = new TButton(this);
    HideButton1->SetParent(this);
    // The desktop test clicks the button's centre, (88 + 44, 152 + 12) = (132, 164), so moving it
    // means changing the test too.
    HideButton1->SetBounds(88, 152, 89, 25);
    HideButton1->SetCaption(kHideCaption);
    HideButton1->TabOrder = 0;
    HideButton1->OnClick = Handler(this, &TForm1::Hide1Click);

    ExitButton1 = new TButton(this);
    ExitButton1->SetParent(this);
    ExitButton1->SetBounds(184, 152, 89, 25);
    ExitButton1->SetCaption(kExitCaption);
    ExitButton1->TabOrder = 1;
    ExitButton1->OnClick = Handler(this, &TForm1::Exit1Click);

    // The image list of the design holds no picture: the icon is our own.
    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->Icon()->LoadFromResource(kTrayPicture);
    TrayIcon1->SetHint(kTrayHint);
    TrayIcon1->PopupMenu = PopupMenu1;
    TrayIcon1->PopupMenuOn = imRightClick;
    TrayIcon1->RestoreOn = imDoubleClick;
    TrayIcon1->SetHide(true);
    // Shown last, when picture, hint, menu and click settings are already in place.
    TrayIcon1->SetVisible(true);
}

void TForm1::Restore1Click(TObject*) {
    Form1->Show();
    Form1->TrayIcon1->Restore();
}

void TForm1::Hide1Click(TObject*) { Form1->Hide(); }

// Closing the form ends the program, and the icon goes with it.
void TForm1::Exit1Click(TObject*) { Form1->Close(); }
