#pragma once
// SQLite's settings for the whole process, made before its first use.

// The data sets use each connection from the main thread alone, so SQLite
// keeps no mutex of its own per connection, and it keeps no count of the
// memory it holds, which takes a lock at every allocation. Both routes share
// the one library: the ODBC driver's connections go without them too. Has no
// effect once SQLite has begun (it then keeps what it began with).
void ConfigureSqliteProcess();
