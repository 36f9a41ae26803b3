#pragma once
// Mouse clicks as a user makes them: real press and release events sent to
// a control's window, at a point of its client area.
#include <QEvent>
#include <QPoint>

class QWidget;
class TWinControl;

// One mouse event at a point of a window.
void SendMouse(QWidget* window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A press and release of the button at a point of a window.
void Click(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left click at x, y of the control's client area (a grid's cells area).
// With modifiers, the keys held while clicking (Ctrl, Shift).
void ClickAt(TWinControl* control, int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left-button drag on the control's client area: a press at from, a move
// to `to` with the button held, and the release there.
void DragAt(TWinControl* control, QPoint from, QPoint to);
// The mouse moved to a point of the control's client area, no button held.
void MoveAt(TWinControl* control, QPoint at);
// A left click at x, y of the control's client area, on the innermost window
// under the point (a navigator's button, say), as the user's click lands.
void ClickInside(TWinControl* control, int x, int y);
