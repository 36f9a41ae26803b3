#pragma once
// What the player asks GStreamer itself, the back end it is pinned to, to
// name the reason a file would not play.
#include "platform/system/SysUtils.h"

// True when GStreamer's registry has an element of this name ("fluiddec").
bool GStreamerHasElement(const char* name);
// True when a back end's error text is GStreamer's own (translated) message
// for a missing plug-in: no decoder took part of the file.
bool IsMissingPluginMessage(const String& message);
