#pragma once
// The PostgreSQL driver over libpq: a connection from a libpq connection
// string (a "postgresql://" URI or "host=... dbname=..." pairs), statements
// prepared on the server with numbered parameters, rows read from a cursor
// in blocks, kinds from the catalogue. Each opening reads one snapshot
// (REPEATABLE READ, READ ONLY) on a connection of its own. Every failure is
// an engine error whose list holds the server's SQLSTATE, message, detail
// and position.
#include "platform/data/Driver.h"

// Whether an alias's value names a server rather than a file.
bool IsServerConnection(const String& target);

// Connects; `alias` is what messages call it by. A string that carries a
// password is refused before anything is sent: passwords belong in libpq's
// password file or are not needed with peer authentication.
std::unique_ptr<DriverConnection> OpenPostgresDatabase(const String& connection, const String& alias);

// Throws the engine's refusal when `connection` holds a password.
void RefusePassword(const String& connection, const String& alias);
