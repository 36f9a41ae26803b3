#pragma once
// Keys as a user presses them: real key events sent to the window that has
// the focus (or to a given one), through the window layer like any other.
#include <QString>
#include <Qt>

#include "platform/system/SysUtils.h"

class QWidget;
class TWinControl;

// The window keys go to now: the focused one, else the control's own.
QWidget* KeyTarget(TWinControl* control = nullptr);
// One key pressed and let go, with its text where it types one.
void PressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, TWinControl* control = nullptr);
// One key pressed and let go on a given window, typing the text given.
void SendKey(QWidget* window, int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character of a UTF-8 text typed, one key after the other.
void TypeText(const String& text, TWinControl* control = nullptr);
