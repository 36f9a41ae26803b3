#pragma once
// Letters compared without regard to case, for Latin and Cyrillic text in
// UTF-8: what case-insensitive locates, filters and table names use.
#include "platform/system/SysUtils.h"

String FoldCase(const String& text);
bool SameTextFolded(const String& a, const String& b);
bool StartsWithFolded(const String& text, const String& prefix);

// The same folding as an SQL expression over `expression`, for a connection
// that cannot be given our own function (the ODBC route): any SQLite folds
// text in valid UTF-8 with it exactly as FoldCase does, whatever its own
// lower() knows.
String FoldCaseSql(const String& expression);

// Every capital FoldCase folds, in order, and what each folds to: for an
// engine with translate() (PostgreSQL), which then folds exactly as FoldCase.
struct TFoldedCapitals {
    String Capitals;
    String Folded;
};
TFoldedCapitals FoldedCapitals();
