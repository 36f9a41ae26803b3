#pragma once
// What the platform and its tests reach of the shell classes in Qt's terms.
// Programs never include a header of an internal folder: the layering test
// refuses it.
#include "platform/shell/TrayIcon.h"

class QSystemTrayIcon;

struct ShellNative {
    // The icon shown in the notification area.
    static QSystemTrayIcon* Handle(const TTrayIcon& icon) { return icon.Handle(); }
};
