#pragma once
// Writes a new database file: the tables of the schema, then rows, then the
// indexes, all in one transaction, into a temporary file renamed into place at the end, so a
// broken run never leaves half a database. The file is left in WAL mode.
#include <sqlite3.h>

#include "sampledb/SampleWriter.h"

class DatabaseWriter final : public SampleWriter {
public:
    explicit DatabaseWriter(const String& path);
    ~DatabaseWriter() override;
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    void Create(const TSampleTable& table) override;
    void Insert(const TSampleTable& table, const std::vector<Variant>& values) override;
    // Commits and puts the file in place.
    void Finish() override;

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
