#pragma once
// The SQLite driver over its C API. A connection waits a bounded time for a
// database locked by another process, then refuses with an engine error.
#include "platform/data/Driver.h"

// How long a statement waits for another process's lock before it gives up.
inline constexpr int kLockWaitMilliseconds = 2000;

// Opens an existing database file for reading and writing, or for reading
// only where the file is write-protected. A missing file, one that is not a
// database or one that cannot be read raise an engine error naming the file
// and `alias`, the name it was asked for by. Nothing is created.
std::unique_ptr<DriverConnection> OpenSqliteDatabase(const String& path, const String& alias);
