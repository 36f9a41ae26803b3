#pragma once
// Mouse clicks as a user makes them: real press and release events sent to
// a control's window, at a point of its client area.
class TWinControl;

// A left click at x, y of the control's client area (a grid's cells area).
void ClickAt(TWinControl* control, int x, int y);
