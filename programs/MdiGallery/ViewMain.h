#pragma once
// The MDI frame of the image viewer and media player. One command opens
// files: by the filter chosen in the open dialog, a picture goes to a child
// window of its own, sized to it, and a media file to the player on the tool
// bar. Window commands arrange the children; the About box tells of the program.
#include "platform/forms/Actions.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/shell/MPlayer.h"

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* Owner);

    TToolBar* ToolBar2;
    TToolButton* ToolButton1;
    TToolButton* ToolButton2;
    TToolButton* ToolButton3;
    TToolButton* ToolButton4;
    TToolButton* ToolButton5;
    TToolButton* ToolButton6;
    TMediaPlayer* MediaPlayer1;
    TToolButton* ToolButton7;
    TLabel* Label1;
    TStatusBar* StatusBar;
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* FileOpenItem;
    TMenuItem* N1;
    TMenuItem* FileExitItem;
    TMenuItem* Window1;
    TMenuItem* WindowCascadeItem;
    TMenuItem* WindowTileItem;
    TMenuItem* WindowTileItem2;
    TMenuItem* WindowMinimizeItem;
    TMenuItem* WindowArrangeItem;
    TMenuItem* Help1;
    TMenuItem* HelpAboutItem;
    TActionList* ActionList1;
    TAction* FileOpen1;
    TAction* FileExit1;
    TWindowCascade* WindowCascade1;
    TWindowTileHorizontal* WindowTileHorizontal1;
    TWindowTileVertical* WindowTileVertical1;
    TWindowMinimizeAll* WindowMinimizeAll1;
    TWindowArrange* WindowArrangeAll1;
    TAction* HelpAbout1;
    TImageList* ImageList1;
    TOpenDialog* OpenDialog;

    void FileOpen1Execute(TObject* Sender);
    void FileExit1Execute(TObject* Sender);
    void HelpAbout1Execute(TObject* Sender);

private:
    void Design();
    void DesignActions();
    void DesignMenu();
    void DesignToolBar();
    TToolButton* DesignToolButton(TAction* action);
    TMenuItem* DesignMenuItem(TMenuItem* menu, const char* caption, TAction* action);
    void OpenImageWindow(const String& FileName);
};

extern TMainForm* MainForm;
