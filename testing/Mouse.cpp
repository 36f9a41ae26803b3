#include "testing/Mouse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include "platform/forms/WinControl.h"

void SendMouse(QWidget* window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(window, &event);
}

void Click(QWidget* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    SendMouse(window, QEvent::MouseButtonPress, at, button, button, modifiers);
    SendMouse(window, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

void ClickAt(TWinControl* control, int x, int y, Qt::KeyboardModifiers modifiers) {
    QWidget* target = control->Handle();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    Click(target, {x, y}, Qt::LeftButton, modifiers);
}

void ClickInside(TWinControl* control, int x, int y) {
    QWidget* outer = control->Handle();
    QWidget* target = outer->childAt(x, y);
    if (!target) target = outer;
    Click(target, target->mapFrom(outer, QPoint(x, y)));
}
