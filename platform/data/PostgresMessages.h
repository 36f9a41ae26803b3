#pragma once
// The engine error for what a PostgreSQL server refused: the engine's message
// chosen by the SQLSTATE, then the server's message with its SQLSTATE, its
// detail and hint, and where in the statement it failed.
#include <libpq-fe.h>

#include <functional>

#include "platform/data/DBError.h"

// `sent` is the text the server saw, `sql` the text as the caller wrote it;
// `offsetInCaller` maps a byte offset in the one to the other. `inPrimaryKey(table, column)`
// tells an empty key from a missing value.
EDBEngineError PostgresError(const PGresult* result, const String& serverMessage, const String& sent,
                             const String& sql, const std::function<int(int offset)>& offsetInCaller, const String& named,
                             const std::function<bool(const String& table, const String& column)>& inPrimaryKey);
