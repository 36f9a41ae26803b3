#pragma once
// Text in the single-byte code pages that files of the desktop's past hold:
// 1251 (Cyrillic) and 1252 (Western; every other number is read as it).
#include <string_view>

#include "platform/system/SysUtils.h"

inline constexpr int kCyrillicCodePage = 1251;
inline constexpr int kWesternCodePage = 1252;

// Bytes of the code page as UTF-8; a byte the page leaves undefined becomes
// U+FFFD.
String CodePageToUtf8(std::string_view bytes, int codePage);
// UTF-8 in the code page; a character it lacks, or a malformed sequence,
// becomes '?'.
std::string Utf8ToCodePage(std::string_view text, int codePage);
