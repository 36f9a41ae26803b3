#pragma once
// Letters compared without regard to case, for Latin and Cyrillic text in
// UTF-8: what case-insensitive locates, filters and table names use.
#include "platform/system/SysUtils.h"

String FoldCase(const String& text);
bool SameTextFolded(const String& a, const String& b);
bool StartsWithFolded(const String& text, const String& prefix);
