// Writes the sample databases into a folder: bcdemos.db behind the alias
// BCDEMOS, and db1.mdb, the desktop database file.
#include <cstdio>

#include "sampledb/SampleData.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const String folder = argv[1];
        WriteSampleDatabase(folder + "/bcdemos.db");
        WritePeopleDatabase(folder + "/db1.mdb");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
