#pragma once
// Documents and web addresses opened by the desktop, in the program the user
// chose for their kind (xdg-open and the desktop's own settings decide).
#include "platform/system/SysUtils.h"

// Asks the desktop to open the address or file and returns at once; the
// program is not told whether it opened: a desktop that cannot open it says
// so itself, if at all.
void OpenDocument(const String& document);
