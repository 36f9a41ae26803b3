#pragma once
// Settings kept outside the programs, in the user's configuration folder:
// files of "key = value" lines, where blank lines and lines starting with #
// or ; are left out.
#include <vector>

#include "platform/system/SysUtils.h"

// $XDG_CONFIG_HOME/desklab, or ~/.config/desklab when that is unset.
String ConfigFolder();

// One line of a settings file that is neither blank nor a comment.
struct TSettingLine {
    int Number = 0;  // from 1
    String Key;      // trimmed; empty when the line has no "="
    String Value;    // trimmed
    String Text;     // the whole line, trimmed
    // A line that says something: a key and a value.
    bool Valid() const { return !Key.empty() && !Value.empty(); }
};

// The lines of a settings file's text, in order.
std::vector<TSettingLine> SettingLines(const String& text);

// The value of key (matched without regard to ASCII case; the last line
// wins) in ConfigFolder()/<program>.conf, or fallback when the file or the
// key is absent. A file that is there must read: one that cannot be read, or
// that holds a line other than "key = value", raises EFOpenError naming it.
String ReadSetting(const String& program, const String& key, const String& fallback);
