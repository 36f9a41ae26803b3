/*
 * Hands out one shared object with the default dialect, built on first use.
 */
#include "platform/data/SqlDialect.h"

const SqlDialect& SqliteDialect() {
    static const SqlDialect dialect;
    return dialect;
}
