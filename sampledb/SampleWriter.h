#pragma once
// Where the generators write the sample tables: a new database file, or the
// database of a PostgreSQL server. Nothing is left half written: a failure
// before Finish leaves what was there before.
#include "platform/data/Variant.h"
#include "sampledb/SampleSchema.h"

class SampleWriter {
public:
    virtual ~SampleWriter() = default;
    // The table, empty; one of that name already there is replaced.
    virtual void Create(const TSampleTable& table) = 0;
    // One row, the values in the table's field order.
    virtual void Insert(const TSampleTable& table, const std::vector<Variant>& values) = 0;
    // Builds the indexes and makes everything written visible at once.
    virtual void Finish() = 0;
};

// A file path, or a server's connection string (PostgresDriver.h).
std::unique_ptr<SampleWriter> OpenSampleWriter(const String& target);
