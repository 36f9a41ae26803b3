#include "testing/Mouse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include "platform/forms/WinControl.h"

void ClickAt(TWinControl* control, int x, int y) {
    QWidget* target = control->Handle();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    const QPointF local(x, y), global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}
