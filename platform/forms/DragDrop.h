#pragma once
// Drag and drop between the controls of one window. A left press on a control
// whose DragMode is dmAutomatic starts a drag; until the left button is let go,
// the mouse's moves and its release go to the drag instead of the controls'
// own mouse handlers.
//
// The control under the mouse is asked through its OnDragOver whether it takes
// the dragged control (the Source): dsDragEnter when the mouse comes over it,
// dsDragMove while it moves there, dsDragLeave (with the last point it had over
// the control) when the mouse goes elsewhere or the drag ends. Accept starts
// true for a control with an OnDragOver handler; a control without one refuses.
// The release drops on the control under the mouse if it accepted: its
// OnDragDrop runs with the point in its coordinates. Then the source's
// OnEndDrag runs with that control as Target, or with a null Target and (0, 0)
// when the drag was dropped nowhere. While the drag lasts the cursor is the
// source's DragCursor over a control that accepts and crNoDrop elsewhere.
#include "platform/forms/Control.h"

// Starts dragging source, as a left press on a dmAutomatic control does; a
// drag already running ends first, dropped nowhere.
void BeginDrag(TControl* source);
bool Dragging();
// The control being dragged; null when no drag runs.
TControl* DragSource();
// The control the mouse is over during the drag (null outside the window).
TControl* DragTarget();
// The cursor the drag shows now.
TCursor DragCursorShown();

// The window layer's mouse during a drag, at (x, y) of control's coordinates
// (the control that has the mouse; the point may lie outside it).
void DragMouseMove(const TControl* control, int x, int y);
void DragMouseUp(const TControl* control, int x, int y);
// Ends the drag as dropped nowhere.
void CancelDrag();
// A control goes away: a drag from it ends without events, a drag over it
// goes on over nothing.
void DragForget(const TControl* control);
