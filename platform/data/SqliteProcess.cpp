/*
 * Configures SQLite through a function-local static, whose initializer runs on the first call
 * only.
 */
#include "platform/data/SqliteProcess.h"

#include <sqlite3.h>

void ConfigureSqliteProcess() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}
