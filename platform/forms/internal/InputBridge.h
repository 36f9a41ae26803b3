#pragma once
// The one road from the window system to the controls. Mouse, keys, focus
// and tool tips of every control's window, form or panel, grid or edit,
// become the control's MouseDown, MouseMove, MouseUp, Click, DblClick,
// KeyDown, KeyPress, KeyUp, DoEnter and DoExit, each run through the loop's
// Dispatch. The control pressed (a graphic child of a surface, or the window's
// own control) holds the mouse until the release (MouseCapture.h). A handler
// may free the control it runs on: nothing more of that event reaches it.
#include <QObject>

#include "platform/classes/Events.h"

class QFocusEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class TControl;
class TWinControl;

class InputBridge : public QObject {
public:
    // How a control's window takes its input.
    enum class Route {
        Surface,   // the control does everything; graphic children hear the mouse over them; a release clicks
        Cells,     // the control does everything, its own clicks included (grids)
        Observed,  // the window (an edit, a button) still gets each event once the control heard it
    };
    // Bridges control's window and the part of it that holds the client area.
    InputBridge(TWinControl& control, QWidget* window, QWidget* client, Route route);
    // The control is going: its windows' events reach nobody any more.
    void Detach() { control_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Mouse(QMouseEvent* event);
    bool Key(QKeyEvent* event);
    void Focus(QFocusEvent* event);
    void ToolTip(QHelpEvent* event);
    // The control at a client point: a graphic child of a surface, or the control.
    TControl* ControlUnder(QPoint p) const;
    // The control of this window that holds the mouse, if any.
    TControl* Captured() const;
    // The mouse over a surface shows the cursor of the control under it.
    void ShowCursorOf(const TControl* over);

    TWinControl* control_;
    QWidget* window_;
    QWidget* client_;
    Route route_;
    // Set while the window gets an event the bridge passes on itself.
    bool passing_ = false;
};

// Mouse buttons and keys of a Qt event as a shift state.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick = false);
TMouseButton ButtonOf(Qt::MouseButton button);
