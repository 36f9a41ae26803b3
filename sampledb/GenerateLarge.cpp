// Writes a large database for benchmarks: the sample tables with a million
// employees and a hundred thousand customers, orders and clients, unless told
// otherwise, into a new file or, given a connection string, into a PostgreSQL server.
#include <cstdio>
#include <cstdlib>

#include "sampledb/SampleData.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s <file | postgresql://...> [employees customers orders clients]\n", argv[0]);
        return 2;
    }
    TLargeSizes sizes;
    if (argc == 6) sizes = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    try {
        WriteLargeDatabase(argv[1], sizes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
