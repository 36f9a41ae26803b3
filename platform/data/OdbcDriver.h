#pragma once
// The ODBC driver over unixODBC: a connection made by SQLDriverConnect from
// ODBC attributes ("DSN=Paradox Database;..."), statements prepared once and
// fetched in blocks of rows, column kinds taken from the declared type names,
// pictures read as binary. Behind the data source lies a SQLite file (the
// SQLite ODBC driver), so the statements the data sets build read the same
// on both routes. Every diagnostic record of a failure becomes an entry of
// the engine error's list, with its SQLSTATE and the driver's words.
#include "platform/data/Driver.h"

// Connects without prompting. A data source that is not defined, a driver
// that cannot be loaded or a database file that is missing are refused with
// an engine error whose first message names what is missing.
std::unique_ptr<DriverConnection> OpenOdbcDatabase(const String& attributes);
