#pragma once
// A top-level window. Its size is given as the client size the programs
// draw in; the window manager adds the frame.
#include <set>

#include "platform/forms/WinControl.h"
#include "platform/graphics/Icon.h"

class QMdiSubWindow;
class TMainMenu;
class TMdiClient;
class TMenuItem;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = std::set<TBorderIcon>;
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
// An MDI frame holds MDI children inside its client area.
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm };
enum TTileMode { tbHorizontal, tbVertical };

// What a modal form answers: set by a button with a ModalResult, or mrCancel
// when the form is closed otherwise.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A window's outer size holds a frame of 8 × 27 pixels around the client
// area, and the menu bar when the window has one.
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 27;
inline constexpr int kMenuBarHeight = 19;

class TForm;

// Where a form's window lives. A form made without a host is a top-level
// window of its own; a host (an MDI frame) gives the forms made with it a
// window inside one of its own, which it frames as it frames its forms.
class TFormHost {
public:
    virtual ~TFormHost() = default;

private:
    friend class TForm;
    // The window the form's window goes into.
    virtual QWidget* HostWindowFor(TForm& form) = 0;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner, TFormHost* host = nullptr);
    ~TForm() override;
    String ClassName() const override { return "TForm"; }

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height);
    // Sets the size the frame included (client = outer − 8 × 27, less the menu bar).
    void SetOuterSize(int width, int height);

    // The menu bar above the client area: the window grows by the bar and the
    // client area keeps its size.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    void SetBorderIcons(const TBorderIcons& icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TIcon* Icon() { return &icon_; }

    // An MDI child goes into the main form's client area at the place and
    // size the frame gives it, and shows at once; the main form must be an
    // MDI frame by then. The style is set once, while the form is created.
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    // The frame's children in the order they opened, and the active one.
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    TForm* ActiveMDIChild() const;
    // The frame's window commands.
    TTileMode TileMode = tbHorizontal;
    void Cascade();
    void Tile();
    void ArrangeIcons();
    // The menu that lists the open children after its own items.
    TMenuItem* WindowMenu() const;
    void SetWindowMenu(TMenuItem* menu);
    // Draws on the window's own surface.
    TCanvas* Canvas() { return SurfaceCanvas(); }

    void Show();
    void Hide();
    // Asks OnCloseQuery and OnClose; closing the main form ends the application.
    void Close();
    // Shows the form over the application's other windows, which take no
    // input meanwhile, and returns once ModalResult is set and the form has
    // closed (OnCloseQuery may keep it open), or once it is closed otherwise,
    // with mrCancel. The form is hidden again, not freed.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TNotifyEvent OnResize;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    // For the window layer.
    // The frame's client area; null for other forms.
    TMdiClient* MdiClient() const { return mdiClient_; }
    // The children of the frame changed: its actions follow.
    void UpdateActions();
    void ClientResized();
    bool CloseRequested();
    // The control of the form that has the focus, or had it last while the
    // window was elsewhere; null before any had it.
    TWinControl* ActiveControl() const;
    // Gives the control the focus; before the window first shows, the
    // control takes it as the window appears.
    void SetActiveControl(TWinControl* control);
    // For the window layer: control took the focus from another of the form.
    void FocusMoved(TWinControl* control);
    // Frees the form once the event being handled is over and those already
    // waiting have been handled: a form's handler may release its own form.
    void Release();
    // The top-level window carries the application's title as its icon text.
    void ApplyTitle();

protected:
    void PaintWindow(TCanvas& canvas) override;
    void CaptionChanged() override;
    void ApplyBounds() override;
    void VisibleChanged() override;

private:
    friend struct FormsNative;
    // The form's outer window: its own, or the one holding it under its menu
    // bar, or its frame's window around an MDI child; a top-level window
    // unless the form has a host.
    QWidget* Window() const;
    // What the owned components hold is kept, or let go as the user says; false keeps the window open.
    bool SavePendingOfComponents();
    void ApplyFrame();
    void PlaceOnScreen();
    int MenuHeight() const { return menu_ ? kMenuBarHeight : 0; }
    // What the frame adds to the client area: the window manager's, or the MDI frame's.
    TPoint FrameSize() const;
    void LeaveMdiFrame();
    friend class TMdiClient;
    void DropMenuWindow();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    TIcon icon_;
    bool placed_ = false;
    bool destroying_ = false;
    TWinControl* startControl_ = nullptr;
    std::shared_ptr<const std::atomic<bool>> startLife_;
    TMainMenu* menu_ = nullptr;
    // The host's window the form lives in; null for a top-level form.
    QWidget* hostWindow_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    std::shared_ptr<const std::atomic<bool>> activeLife_;
    QWidget* menuWindow_ = nullptr;
    TModalResult modalResult_ = mrNone;
    TFormStyle formStyle_ = fsNormal;
    TMdiClient* mdiClient_ = nullptr;     // of a frame
    TForm* mdiFrame_ = nullptr;           // of a child
    QMdiSubWindow* mdiWindow_ = nullptr;  // of a child
};
