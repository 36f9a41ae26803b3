/*
 * Keeps a form's stored outer bounds, its Qt widgets and its event handlers in step. The form's
 * own widget is its client area; a menu or an MDI frame wraps that widget in an outer window, and
 * Window() picks the outermost one for titles, flags and showing. Program changes go from the
 * bounds to the widgets through ApplyBounds, and user resizing comes back through ClientResized.
 * Closing by the user, by Close() or by a modal result passes through CloseRequested. Life flags
 * guard the pointers and queued calls that may outlast a form or control.
 */
#include "platform/forms/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/classes/List.h"
#include "platform/forms/Actions.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/Menus.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// Asked when a closing window's pending changes could not be kept.
const char* const kCloseWithoutSavingQuestion = "Изменения не сохранены. Закрыть окно без сохранения?";
// Ignoring the event keeps Qt from closing the window, so the form's answer decides. A close that
// could not be asked leaves close false and the window open.
void AskToClose(TForm& form, QCloseEvent* event) {
    bool close = false;
    Application->Dispatch([&] { close = form.CloseRequested(); });
    if (close) event->accept();
    else event->ignore();
}

// The user minimised the main window: the application decides where it goes.
void StateChanged(TForm& form, QWidget& window, QEvent* event) {
    if (event->type() != QEvent::WindowStateChange || !window.isMinimized()) return;
    // Queued so that Qt finishes the state change first; the window is the call's context, so the
    // call is dropped if the window is destroyed before it runs.
    if (&form == Application->MainForm() && Application->HideMinimized)
        QMetaObject::invokeMethod(&window, [] { Application->Minimize(); }, Qt::QueuedConnection);
}

class FormWidget : public SurfaceWidget {
public:
    FormWidget(TForm& form, QWidget* host) : SurfaceWidget(form, host), form_(form) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        SurfaceWidget::resizeEvent(event);
        if (!Detached()) form_.ClientResized();
    }
    void closeEvent(QCloseEvent* event) override {
        if (!Detached()) AskToClose(form_, event);
    }
    void changeEvent(QEvent* event) override {
        SurfaceWidget::changeEvent(event);
        if (!Detached()) StateChanged(form_, *this, event);
    }

private:
    TForm& form_;
};

// The window of a form with a menu: the bar on top, the form's own window under it.
class MenuWindow : public QWidget {
public:
    // Takes over the form's own widget as a plain child. Qt hides a widget when its parent
    // changes, hence the show() calls after both have been placed.
    MenuWindow(TForm& form, QMenuBar* bar, QWidget* host) : QWidget(host), form_(form), bar_(bar) {
        bar->setParent(this);
        FormsNative::Handle(form)->setParent(this, Qt::Widget);
        Arrange();
        FormsNative::Handle(form)->show();
        bar->show();
    }

protected:
    void resizeEvent(QResizeEvent*) override { Arrange(); }
    void closeEvent(QCloseEvent* event) override { AskToClose(form_, event); }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        StateChanged(form_, *this, event);
    }

private:
    void Arrange() {
        if (bar_) bar_->setGeometry(0, 0, width(), kMenuBarHeight);
        // A window 300 high leaves 281 below the bar; one lower than the bar leaves 0 rather than
        // a negative height.
        FormsNative::Handle(form_)->setGeometry(0, kMenuBarHeight, width(), std::max(0, height() - kMenuBarHeight));
    }

    TForm& form_;
    // Becomes null by itself when the bar is deleted first, which Arrange() checks for.
    QPointer<QMenuBar> bar_;
};
}  // namespace

TForm::TForm(TComponent* owner, TFormHost* host) : TWinControl(owner) {
    // The host is asked before the widget is made, because its window becomes the widget's parent.
    if (host) hostWindow_ = host->HostWindowFor(*this);
    FormsNative::SetHandle(*this, new FormWidget(*this, hostWindow_));
    FormsNative::Handle(*this)->setFont(ToQFont(Font()));  // a form has no parent to take it from
    SetVisible(false);
    ApplyTitle();
    icon_.OnChange = [this] { Window()->setWindowIcon(QPixmap::fromImage(GraphicsNative::Image(icon_))); };
}

// The outer windows go first, while the form's members still exist: each step takes the form's own
// widget out of its wrapper, so that removing the wrapper does not take the widget along.
TForm::~TForm() {
    LeaveMdiFrame();
    DropMenuWindow();
    if (Application) Application->FormDestroyed(this);
}

QWidget* TForm::Window() const {
    if (mdiWindow_) return mdiWindow_;
    return menuWindow_ ? menuWindow_ : FormsNative::Handle(*this);
}

// The style can leave fsNormal once; setting the same style again does nothing. For a child, the
// checks come before formStyle_ is assigned, so a failed attempt leaves the form normal.
void TForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    if (formStyle_ != fsNormal) throw EInvalidOperation("Cannot change the style of an MDI form");
    if (style == fsMDIForm) {
        formStyle_ = style;
        mdiClient_ = new TMdiClient(this);
        UpdateActions();
        return;
    }
    TForm* frame = Application->MainForm();
    if (!frame || frame == this || !frame->mdiClient_)
        throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    formStyle_ = style;
    frame->mdiClient_->Adopt(this);
    Show();
}

void TForm::LeaveMdiFrame() {
    if (!mdiWindow_) return;
    if (mdiFrame_ && mdiFrame_->mdiClient_) mdiFrame_->mdiClient_->Release(this);
    FormsNative::Handle(*this)->hide();
    // Qt deletes a widget's children with it, so the form's widget must leave the frame window
    // before that window is deleted.
    FormsNative::Handle(*this)->setParent(nullptr);
    delete mdiWindow_;
    mdiWindow_ = nullptr;
    mdiFrame_ = nullptr;
}

int TForm::MDIChildCount() const { return mdiClient_ ? int(mdiClient_->Children().size()) : 0; }

TForm* TForm::MDIChildren(int index) const {
    // A form that is no MDI frame counts 0 children, so this check also keeps mdiClient_ from
    // being used while null.
    if (index < 0 || index >= MDIChildCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return mdiClient_->Children()[size_t(index)];
}

TForm* TForm::ActiveMDIChild() const { return mdiClient_ ? mdiClient_->ActiveChild() : nullptr; }

void TForm::Cascade() {
    if (mdiClient_) mdiClient_->Cascade();
}

void TForm::Tile() {
    if (mdiClient_)
        mdiClient_->Tile(TileMode == tbHorizontal ? TileDirection::OneAboveAnother : TileDirection::SideBySide);
}

void TForm::ArrangeIcons() {
    if (mdiClient_) mdiClient_->ArrangeIcons();
}

TMenuItem* TForm::WindowMenu() const { return mdiClient_ ? mdiClient_->WindowMenu() : nullptr; }

void TForm::SetWindowMenu(TMenuItem* menu) {
    if (mdiClient_) mdiClient_->SetWindowMenu(menu);
}

namespace {
// Goes down through owned components of any depth, so actions held by a nested owner are updated
// too.
void UpdateOwnedActions(const TComponent& owner) {
    for (TComponent* c : owner.Components()) {
        if (auto* action = dynamic_cast<TAction*>(c)) action->Update();
        UpdateOwnedActions(*c);
    }
}
}  // namespace

void TForm::UpdateActions() { UpdateOwnedActions(*this); }

// Without a menu this is 8 × 27; with one it is 8 × 46, as 27 + 19 = 46. An MDI child takes its
// figures from its frame window instead.
TPoint TForm::FrameSize() const {
    if (mdiWindow_) return TMdiClient::ChildFrameSize(mdiWindow_);
    return {kFrameWidth, kFrameHeight + MenuHeight()};
}

void TForm::ApplyTitle() {
    if (Application && !hostWindow_) Window()->setWindowIconText(ToQt(Application->Title()));
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    // Read before the menu changes, since the client size is derived from the outer size less the
    // menu bar. A client area of 400 × 300 has outer bounds of 408 × 327 without a menu and 408 ×
    // 346 with one.
    const int width = ClientWidth(), height = ClientHeight();
    DropMenuWindow();
    // A menu belongs to one form at a time, because its single bar can sit in one window; the
    // earlier form gives it up first.
    if (menu && menu->form_) menu->form_->SetMenu(nullptr);
    menu_ = menu;
    if (menu_) {
        menu_->form_ = this;
        QWidget* own = FormsNative::Handle(*this);
        menuWindow_ = new MenuWindow(*this, menu_->Bar(), hostWindow_);
        menuWindow_->setWindowTitle(own->windowTitle());
        menuWindow_->setWindowIcon(own->windowIcon());
        ApplyTitle();
    }
    SetClientSize(width, height);
    ApplyFrame();
    if (Visible()) Window()->show();
}

// Undoes SetMenu: the form's widget becomes the outer window again and takes back the title and
// icons the menu window carried. The widget and the bar must both be out before the menu window is
// disposed of. menu_ is set whenever menuWindow_ is, so it needs no check of its own.
void TForm::DropMenuWindow() {
    if (!menuWindow_) return;
    QWidget* own = FormsNative::Handle(*this);
    own->setParent(hostWindow_, hostWindow_ ? Qt::Widget : Qt::Window);
    own->setWindowTitle(menuWindow_->windowTitle());
    own->setWindowIcon(menuWindow_->windowIcon());
    own->setWindowIconText(menuWindow_->windowIconText());
    menu_->Bar()->setParent(nullptr);  // the menu keeps its bar
    menu_->form_ = nullptr;
    DisposeWidget(menuWindow_);
    menuWindow_ = nullptr;
    menu_ = nullptr;
}

void TForm::AfterConstruction() {
    if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
    // A second call does nothing, so OnDestroy runs at most once for a form.
    if (destroying_) return;
    destroying_ = true;
    if (OnDestroy) Application->Dispatch([this] { OnDestroy(this); });
}

int TForm::ClientWidth() const { return std::max(0, Width() - FrameSize().x); }
int TForm::ClientHeight() const { return std::max(0, Height() - FrameSize().y); }

void TForm::SetClientSize(int width, int height) {
    // The reverse of ClientWidth() and ClientHeight(): the frame is added back, as bounds are kept
    // as outer sizes.
    SetBounds(Left(), Top(), width + FrameSize().x, height + FrameSize().y);
}

void TForm::SetOuterSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

void TForm::ApplyBounds() {
    QWidget* w = FormsNative::Handle(*this);
    if (!w) return;
    if (mdiWindow_) {
        mdiWindow_->setGeometry(Left(), Top(), Width(), Height());
        // at once, not when the frame's layout next runs
        const QMargins m = mdiWindow_->contentsMargins();
        w->setGeometry(m.left(), m.top(), ClientWidth(), ClientHeight());
        return;
    }
    const QSize client(ClientWidth(), ClientHeight());
    // Other positions are left to PlaceOnScreen() or the window manager, so a resize does not pull
    // the window back to Left and Top.
    if (position_ == poDesigned) Window()->move(Left(), Top());
    // Must come before the resize: a fixed size left from earlier bounds would hold the widget to
    // the old size.
    ApplyFrame();
    w->resize(client);
    if (menuWindow_) menuWindow_->resize(client.width(), client.height() + kMenuBarHeight);
}

// Puts the border style into size limits and window flags. The limits go on both the form's widget
// and its menu window, the latter 19 higher, while the flags go on the outer window alone.
void TForm::ApplyFrame() {
    if (mdiWindow_) return;  // the frame draws its children's frames
    const QSize client(ClientWidth(), ClientHeight());
    const bool fixed = borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow ||
                       borderStyle_ == bsNone;
    for (QWidget* w : {FormsNative::Handle(*this), menuWindow_}) {
        if (!w) continue;
        if (fixed) w->setFixedSize(client.width(), client.height() + (w == menuWindow_ ? kMenuBarHeight : 0));
        else {
            // Lifts the limits that an earlier fixed style may have set.
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
    if (hostWindow_) return;  // the host frames its forms
    QWidget* w = Window();
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsNone) flags |= Qt::FramelessWindowHint;
    else {
        flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (borderIcons_.count(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons_.count(biMinimize) && borderStyle_ != bsDialog) flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_.count(biMaximize) && !fixed) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) flags |= Qt::Tool;
    // Setting flags makes Qt hide the window, so they are set when they differ and a shown window
    // is shown again.
    if (w->windowFlags() != flags) {
        const bool shown = w->isVisible();
        w->setWindowFlags(flags);
        if (shown) w->show();
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyFrame();
}

void TForm::SetBorderIcons(const TBorderIcons& icons) {
    borderIcons_ = icons;
    ApplyFrame();
}

// A visible window reports its real state, which the user may have changed; a hidden one reports
// the state it will be shown in.
TWindowState TForm::WindowState() const {
    const QWidget* w = Window();
    if (w && w->isVisible()) {
        if (w->isMinimized()) return wsMinimized;
        if (w->isMaximized()) return wsMaximized;
        return wsNormal;
    }
    return windowState_;
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    QWidget* w = Window();
    // While hidden, the stored state waits for VisibleChanged() to apply it.
    if (!w->isVisible()) return;
    if (state == wsMinimized && this == Application->MainForm()) Application->Minimize();
    else if (state == wsMinimized) w->showMinimized();
    else if (state == wsMaximized) w->showMaximized();
    else w->showNormal();
}

void TForm::PlaceOnScreen() {
    if (placed_) return;
    // Marked before the checks below, so the form is centred at its first showing at most and
    // later stays where the user left it.
    placed_ = true;
    if (hostWindow_) return;  // the host places its forms
    if (mdiWindow_) return;
    if (position_ != poScreenCenter && position_ != poDesktopCenter && position_ != poMainFormCenter &&
        position_ != poOwnerFormCenter)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    if ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && Application->MainForm() &&
        Application->MainForm() != this)
        area = Application->MainForm()->Window()->frameGeometry();
    // In an area 1920 wide starting at 0, a form 408 wide goes to x = (1920 - 408) / 2 = 756.
    const int x = area.x() + (area.width() - Width()) / 2;
    const int y = area.y() + (area.height() - Height()) / 2;
    SetBounds(x, y, Width(), Height());
    // ApplyBounds() moves the window for poDesigned alone, so a centred form needs its own move.
    Window()->move(x, y);
}

void TForm::Show() { SetVisible(true); }

void TForm::Hide() { SetVisible(false); }

namespace {
// The Tab key visits each window's children that have TabStop by TabOrder,
// creation order among equals; the others take the focus only when clicked.
void ApplyTabOrder(const TWinControl& parent) {
    std::vector<TWinControl*> children;
    for (TControl* c : parent.Controls())
        if (auto* win = dynamic_cast<TWinControl*>(c)) {
            children.push_back(win);
            ApplyTabOrder(*win);
            if (QWidget* w = FormsNative::Handle(*win); w && (win->TabStop || w->focusPolicy() != Qt::NoFocus))
                w->setFocusPolicy(win->TabStop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    // The sort is stable so that controls with equal TabOrder keep the order they have in
    // Controls().
    std::stable_sort(children.begin(), children.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (size_t i = 1; i < children.size(); ++i)
        if (FormsNative::Handle(*children[i - 1]) && FormsNative::Handle(*children[i]))
            QWidget::setTabOrder(FormsNative::Handle(*children[i - 1]), FormsNative::Handle(*children[i]));
}
}  // namespace

void TForm::VisibleChanged() {
    QWidget* w = Window();
    if (!Visible()) {
        w->hide();
        return;
    }
    ApplyTabOrder(*this);
    PlaceOnScreen();
    // OnShow comes just before the window appears and paints for the first time.
    if (OnShow) OnShow(this);
    if (windowState_ == wsMinimized && this == Application->MainForm()) Application->Minimize();
    else if (windowState_ == wsMinimized) w->showMinimized();
    else if (windowState_ == wsMaximized) w->showMaximized();
    else w->show();
    // Focus waits until the window has been shown. The life flag skips a control freed since it
    // was chosen, and the reset makes the choice hold for one showing.
    if (startLife_ && *startLife_) startControl_->SetFocus();
    startLife_.reset();
}

void TForm::SetActiveControl(TWinControl* control) {
    if (Visible()) {
        control->SetFocus();
        return;
    }
    startControl_ = control;
    startLife_ = control->Life();
}

void TForm::Close() {
    if (CloseRequested()) Window()->hide();
}

TModalResult TForm::ShowModal() {
    if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    // The flag is held apart from the form, so it can still be read after a handler has freed the
    // form.
    const auto life = Life();
    QWidget* window = Window();
    // Set before showing, because Qt does not apply a changed modality to a window already
    // visible.
    window->setWindowModality(Qt::ApplicationModal);
    modalResult_ = mrNone;
    Show();
    while (Visible() && !Application->Terminated()) {
        // a button set the result: the form closes unless its handlers keep it open
        if (modalResult_ != mrNone && !CloseRequested()) modalResult_ = mrNone;
        if (!Visible()) break;
        Application->HandleMessage();
        // The form is gone here, so no member may be touched, not even the result.
        if (!*life) return mrCancel;
    }
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    Hide();
    window->setWindowModality(Qt::NonModal);
    return modalResult_;
}

// Pending data is settled first, then OnCloseQuery may refuse, then OnClose picks the action.
// False means the window stays, which includes a minimised MDI child. Closing the main form ends
// the application whatever the action, unless it is caNone.
bool TForm::CloseRequested() {
    if (!SavePendingOfComponents()) return false;
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return false;
    // an MDI child cannot hide inside its frame
    TCloseAction action = mdiWindow_ ? caMinimize : caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return false;
    if (this == Application->MainForm()) {
        Application->Terminate();
    } else if (action == caMinimize) {
        Window()->showMinimized();
        return false;
    } else if (action == caFree) {
        // The child leaves its frame's list at once, while the form itself is freed later, since
        // the handler now running may belong to it.
        if (mdiFrame_ && mdiFrame_->mdiClient_) mdiFrame_->mdiClient_->Release(this);
        Release();
    }
    SetVisible(false);
    return true;
}

// The flag is tested before the pointer is given out, so a freed control reads as null.
TWinControl* TForm::ActiveControl() const { return activeLife_ && *activeLife_ ? activeControl_ : nullptr; }

void TForm::FocusMoved(TWinControl* control) {
    activeControl_ = control;
    activeLife_ = control->Life();
}

void TForm::Release() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, life = Life()] {
            if (*life) Free(this);
        },
        Qt::QueuedConnection);
}

// Each component that fails to save is reported and asked about separately. Answering yes drops
// its changes and goes on to the next; answering no stops at once, with earlier components already
// saved or dropped.
bool TForm::SavePendingOfComponents() {
    for (TComponent* component : Components()) {
        try {
            component->SavePending();
        } catch (const Exception& e) {
            Application->ShowException(e);
            if (MessageBoxA(nullptr, kCloseWithoutSavingQuestion, Application->Title().c_str(),
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                return false;
            component->DropPending();
        }
    }
    return true;
}

void TForm::ClientResized() {
    const QSize size = FormsNative::Handle(*this)->size();
    if (mdiWindow_) {
        // the user moved or resized the child inside its frame
        const TRect place = FromQt(mdiWindow_->geometry());
        // The comparison ends the round trip: when the size came from ApplyBounds(), the stored
        // bounds agree and are not set again.
        if (place != BoundsRect()) SetBounds(place.Left, place.Top, place.Width(), place.Height());
    } else if (size.width() != ClientWidth() || size.height() != ClientHeight()) {
        // the user or the window manager resized the window
        SetBounds(Left(), Top(), size.width() + kFrameWidth, size.height() + kFrameHeight + MenuHeight());
    }
    Realign();
    if (OnResize) Application->Dispatch([this] { OnResize(this); });
}

void TForm::PaintWindow(TCanvas&) {
    if (OnPaint) OnPaint(this);
}

void TForm::CaptionChanged() {
    Window()->setWindowTitle(ToQt(Caption()));
    if (mdiFrame_ && mdiFrame_->mdiClient_) mdiFrame_->mdiClient_->ChildChanged();
}
