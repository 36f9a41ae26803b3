#pragma once
// Libraries of our own that a program loads when it first needs them, not at
// its start: what they link (Qt Multimedia and GStreamer, Qt's print support)
// is loaded and relocated only by the runs that use it. Every library the
// dynamic linker loads at start also slows each symbol it looks up after it.
// The build puts the modules in one folder (desklab_module in
// cmake/Desklab.cmake), where they are loaded from.
#include "platform/system/SysUtils.h"

// The function `symbol` of `module` ("libdesklab_mediabackend.so"), the
// module loaded at the first call and kept for the process; null, with the
// loader's words in `error`, when either cannot be found.
void* ModuleFunction(const char* module, const char* symbol, String& error);
