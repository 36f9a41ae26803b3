#pragma once
// Writes a new database file: the tables of the schema, then rows, then the
// indexes, all in one transaction, into a temporary file renamed into place at the end, so a
// broken run never leaves half a database. The file is left in WAL mode.
#include <sqlite3.h>

#include "platform/data/Variant.h"
#include "sampledb/SampleSchema.h"

class DatabaseWriter {
public:
    explicit DatabaseWriter(const String& path);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    void Create(const TSampleTable& table);
    // One row, the values in the table's field order.
    void Insert(const TSampleTable& table, const std::vector<Variant>& values);
    // Commits and puts the file in place.
    void Finish();

private:
    void Exec(const String& sql);
    [[noreturn]] void Fail(const String& what);

    String path_;
    String temporary_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    const TSampleTable* insertTable_ = nullptr;
    std::vector<String> indexes_;
};
