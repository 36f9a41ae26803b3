#pragma once
// A piece of text from outside (a line of a damaged file) fit to be put into
// a message: short, and holding only what shows as itself.
#include "platform/system/SysUtils.h"

inline constexpr size_t kExcerptCharacters = 40;

// `text` in double quotation marks: at most `characters` characters, then
// "…" when there is more; printable characters as they are (letters of any
// script included), a backslash doubled, and every other byte (controls,
// invalid UTF-8, marks that turn the writing direction) as \xNN.
String QuotedExcerpt(const String& text, size_t characters = kExcerptCharacters);
