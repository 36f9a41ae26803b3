#pragma once
// The catalogue of a SQLite database, read with SQLite's own statements
// through whichever driver reaches the file (the C API or ODBC).
#include "platform/data/Driver.h"

std::vector<String> SqliteTableNames(DriverConnection& connection);
// Nothing when there is no such table (the name is matched without regard to case).
std::optional<TTableSchema> DescribeSqliteTable(DriverConnection& connection, const String& table);
