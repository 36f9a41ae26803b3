#include "testing/Mouse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include "platform/forms/WinControl.h"
#include "platform/forms/internal/FormsNative.h"

void SendMouse(QWidget* window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(window, &event);
}

void Click(QWidget* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    SendMouse(window, QEvent::MouseButtonPress, at, button, button, modifiers);
    SendMouse(window, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

namespace {
// The window of the control's client area: a grid's cells, inside its frame.
QWidget* ClientWindow(TWinControl* control) {
    QWidget* window = FormsNative::Handle(*control);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) window = area->viewport();
    return window;
}
}  // namespace

void ClickAt(TWinControl* control, int x, int y, Qt::KeyboardModifiers modifiers) {
    Click(ClientWindow(control), {x, y}, Qt::LeftButton, modifiers);
}

void DragAt(TWinControl* control, QPoint from, QPoint to) {
    QWidget* window = ClientWindow(control);
    SendMouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void MoveAt(TWinControl* control, QPoint at) {
    SendMouse(ClientWindow(control), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void ClickInside(TWinControl* control, int x, int y) {
    QWidget* outer = FormsNative::Handle(*control);
    QWidget* target = outer->childAt(x, y);
    if (!target) target = outer;
    Click(target, target->mapFrom(outer, QPoint(x, y)));
}
