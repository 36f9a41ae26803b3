#pragma once
// The rule the query programs check typed amounts by before they build a
// statement from them: an optional sign, then digits with at most one full
// stop among them, at least one digit in all, and nothing else (no blanks,
// no exponent). Text that passes can only ever be a number in the statement.
#include "platform/system/SysUtils.h"

bool ReadsAsDecimalNumber(const String& text);
