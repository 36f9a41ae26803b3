// Writes the sample databases into a folder: bcdemos.db behind the alias
// BCDEMOS, and db1.mdb, the desktop database file. Given a PostgreSQL
// connection string instead, writes the tables behind BCDEMOS into that
// server's database.
#include <cstdio>

#include "platform/data/PostgresDriver.h"
#include "sampledb/SampleData.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder | postgresql://... | \"host=... dbname=...\">\n", argv[0]);
        return 2;
    }
    try {
        const String target = argv[1];
        if (IsServerConnection(target)) {
            WriteSampleDatabase(target);
            return 0;
        }
        WriteSampleDatabase(target + "/bcdemos.db");
        WritePeopleDatabase(target + "/db1.mdb");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
