#include "platform/forms/internal/InputBridge.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/DragDrop.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MouseCapture.h"
#include "platform/forms/WinControl.h"
#include "platform/forms/internal/CellView.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/QtBridge.h"

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s << ssShift;
    if (modifiers & Qt::AltModifier) s << ssAlt;
    if (modifiers & Qt::ControlModifier) s << ssCtrl;
    if (buttons & Qt::LeftButton) s << ssLeft;
    if (buttons & Qt::RightButton) s << ssRight;
    if (buttons & Qt::MiddleButton) s << ssMiddle;
    if (doubleClick) s << ssDouble;
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mbRight;
    if (button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

namespace {
TPoint Local(const TControl* receiver, const TWinControl* owner, QPoint p) {
    if (receiver == owner) return {p.x(), p.y()};
    return {p.x() - receiver->Left(), p.y() - receiver->Top()};
}

// The form a control lies in, if any.
TForm* FormOf(TControl* control) {
    while (control->Parent()) control = control->Parent();
    return dynamic_cast<TForm*>(control);
}

// Focus that comes and goes with the whole window (another window was
// activated, a menu opened) does not move it between the form's controls.
bool WindowWide(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
}  // namespace

InputBridge::InputBridge(TWinControl& control, QWidget* window, QWidget* client, Route route)
    : QObject(window), control_(&control), window_(window), client_(client), route_(route) {
    window->installEventFilter(this);
    if (client != window) client->installEventFilter(this);
    client->setMouseTracking(true);  // moves reach the controls with no button held
}

TControl* InputBridge::ControlUnder(QPoint p) const {
    if (route_ == Route::Surface)
        if (TControl* child = control_->ControlAt({p.x(), p.y()})) return child;
    return control_;
}

TControl* InputBridge::Captured() const {
    TControl* c = GetCaptureControl();
    if (!c) return nullptr;
    if (c == control_) return c;
    return route_ == Route::Surface && c->Parent() == control_ && dynamic_cast<TGraphicControl*>(c) ? c : nullptr;
}

bool InputBridge::eventFilter(QObject* watched, QEvent* event) {
    if (passing_) return false;
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!control_) return mouse || key;  // a window whose control went waits for its end
    if (mouse && watched == client_) return Mouse(static_cast<QMouseEvent*>(event));
    if (key && watched == window_) return Key(static_cast<QKeyEvent*>(event));
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && watched == window_)
        Focus(static_cast<QFocusEvent*>(event));
    if (type == QEvent::Leave && watched == client_) Application->Dispatch([] { Application->SetHint(""); });
    if (type == QEvent::ToolTip && watched == client_) {
        ToolTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return false;
}

bool InputBridge::Mouse(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons(), event->type() == QEvent::MouseButtonDblClick);
    const TMouseButton button = ButtonOf(event->button());
    TControl* receiver = nullptr;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            receiver = ControlUnder(p);
            SetCaptureControl(receiver);
            break;
        case QEvent::MouseMove:
            // The press's control keeps the mouse while a button is held; a
            // release that never came (a box shown for a failed press took it) lets go.
            if (event->buttons() == Qt::NoButton && Captured()) ReleaseCapture();
            receiver = Captured();
            if (!receiver) receiver = ControlUnder(p);
            if (route_ == Route::Surface) ShowCursorOf(receiver);
            if (!Captured()) Application->Dispatch([&] { Application->SetHint(GetLongHint(receiver->Hint)); });
            break;
        default:
            receiver = Captured();
            if (!receiver) receiver = ControlUnder(p);
            if (GetCaptureControl() == receiver) ReleaseCapture();
            break;
    }
    const TPoint at = Local(receiver, control_, p);
    const auto alive = receiver->Life();
    auto handle = [&] {
        switch (event->type()) {
            case QEvent::MouseButtonPress: receiver->MouseDown(button, shift, at.x, at.y); break;
            case QEvent::MouseButtonDblClick:
                if (button == mbLeft) receiver->DblClick();
                if (!!*alive) receiver->MouseDown(button, shift, at.x, at.y);
                break;
            case QEvent::MouseMove: receiver->MouseMove(shift, at.x, at.y); break;
            default: {
                const bool inside = at.x >= 0 && at.y >= 0 && at.x < receiver->Width() && at.y < receiver->Height();
                if (route_ == Route::Surface && inside && button == mbLeft && !Dragging()) receiver->Click();
                if (!!*alive) receiver->MouseUp(button, shift, at.x, at.y);
                break;
            }
        }
    };
    if (route_ != Route::Observed) {
        Application->Dispatch(handle);
        // a handler may change the cursor of the control under the mouse
        if (event->type() == QEvent::MouseMove && route_ == Route::Surface && control_ && !!*alive)
            ShowCursorOf(receiver);
        return true;
    }
    // An edit or a button: the press goes to the control first; the release
    // to the window first, so its click comes before the control's MouseUp.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        Application->Dispatch(handle);
        return !control_;
    }
    if (event->type() == QEvent::MouseMove) {
        Application->Dispatch(handle);
        // A move with no button held is the control's alone: a button would
        // ignore it and hand it on to the window under it.
        return !control_ || event->buttons() == Qt::NoButton;
    }
    passing_ = true;
    QCoreApplication::sendEvent(client_, event);
    passing_ = false;
    if (control_ && !!*alive) Application->Dispatch(handle);
    return true;
}

void InputBridge::ShowCursorOf(const TControl* over) {
    // a graphic control's cursor shows on its parent's window while the mouse is over it
    const TCursor cursor = over->Cursor() != crDefault ? over->Cursor() : control_->Cursor();
    const Qt::CursorShape shape = ShapeOf(cursor);
    if (client_->cursor().shape() != shape) client_->setCursor(shape);
}

bool InputBridge::Key(QKeyEvent* event) {
    unsigned short vk = VirtualKeyOf(event->key());
    // Tab moves the focus between the controls, unless a grid takes it
    if (vk == VK_TAB && route_ != Route::Cells) return false;
    const TShiftState shift = ShiftOf(event->modifiers(), Qt::NoButton);
    TWinControl* control = control_;
    const auto alive = control->Life();
    if (event->type() == QEvent::KeyRelease) {
        if (vk && !event->isAutoRepeat()) Application->Dispatch([&] { control->KeyUp(vk, shift); });
        return !*alive || route_ != Route::Observed;
    }
    if (vk) {
        Application->Dispatch([&] { control->KeyDown(vk, shift); });
        if (!*alive || !vk) return true;  // gone, or the handler took the key
        if (vk == VK_TAB) return false;
    }
    // The character typed: OnKeyPress hears it when it is one byte of the run
    // time's character set.
    const QString text = event->text();
    String typed = FromQt(text);
    if (text.size() == 1 && text[0].unicode() < 0x80) {
        char c = char(text[0].unicode());
        Application->Dispatch([&] { control->KeyPress(c); });
        if (!*alive || !c) return true;
        typed = String(1, c);
        if (c != char(text[0].unicode()) && route_ == Route::Observed) {
            // the window gets the character the handler made of it
            QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(c)));
            passing_ = true;
            QCoreApplication::sendEvent(window_, &changed);
            passing_ = false;
            return true;
        }
    }
    // a grid that edits in place starts with the text typed
    if (route_ == Route::Cells && !text.isEmpty() && text.at(0).isPrint())
        Application->Dispatch([&] { static_cast<CellView*>(window_)->KeyPress(typed); });
    return route_ != Route::Observed;
}

void InputBridge::Focus(QFocusEvent* event) {
    TWinControl* control = control_;
    const bool in = event->type() == QEvent::FocusIn;
    TForm* form = FormOf(control);
    if (!form) {
        if (in) Application->Dispatch([&] { control->DoEnter(); });
        else if (!WindowWide(event->reason())) Application->Dispatch([&] { control->DoExit(); });
        return;
    }
    // The form's active control changes only when another of its controls
    // takes the focus: the one that had it exits, the new one enters. The
    // window going and coming back moves nothing.
    if (!in) return;
    TWinControl* left = form->ActiveControl();
    if (left == control) return;
    form->FocusMoved(control);
    const auto alive = control->Life();
    if (left) Application->Dispatch([&] { left->DoExit(); });
    if (!!*alive) Application->Dispatch([&] { control->DoEnter(); });
}

void InputBridge::ToolTip(QHelpEvent* event) {
    TControl* over = ControlUnder(event->pos());
    if (!over->ShowHint() || over->Hint.empty()) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    const TRect b = over == control_ ? control_->ClientRect() : over->BoundsRect();
    QToolTip::showText(event->globalPos(), ToQt(GetShortHint(over->Hint)), client_, ToQt(b));
}
