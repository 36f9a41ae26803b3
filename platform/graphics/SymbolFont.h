#pragma once
// Symbol fonts ("Wingdings") draw a picture for each code of a single-byte
// character set. A program writes such a caption in the letters of its own
// code page, the Cyrillic one here ("и" is code 232, a heavy right arrow), so
// each character reaches the font as its code.
#include "platform/system/SysUtils.h"

bool IsSymbolFont(const String& name);
// The face drawing a symbol font: a compatible font of our own installation,
// registered with the window system on first use.
String SymbolFontFace(const String& name);
// The text as the codes the font draws: each character's code in the
// Cyrillic code page, as the character of that number (U+0000 … U+00FF).
// Characters the code page lacks stay as they are.
String SymbolCodes(const String& text);
