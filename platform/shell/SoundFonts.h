#pragma once
// Where the MIDI synthesiser finds its General MIDI sound fonts: the folders
// sounds/sf2, sounds/sf3 and soundfonts under each folder of XDG_DATA_DIRS
// (by default /usr/local/share and /usr/share), as GStreamer's fluidsynth
// plug-in looks for them. Pointing XDG_DATA_DIRS elsewhere moves both the
// synthesiser and this look-up.
#include <vector>

#include "platform/system/SysUtils.h"

// The folders searched, in order.
std::vector<String> SoundFontFolders();
// True when one of the folders holds a file.
bool SoundFontInstalled();
