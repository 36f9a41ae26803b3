#pragma once
// The engine's message for what SQLite refused, from its result code and its
// own words. Through ODBC only the words arrive: the code is then 0 and the
// words alone decide.
#include <functional>

#include "platform/data/DBError.h"

// `inPrimaryKey("table.column")` tells whether a column is part of its table's primary key.
TDBError SqliteEngineMessage(int code, const String& native, const String& path,
                             const std::function<bool(const String& qualifiedColumn)>& inPrimaryKey);
