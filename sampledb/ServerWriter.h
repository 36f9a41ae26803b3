#pragma once
// Writes the sample tables into a PostgreSQL server's database: in one
// transaction, tables replaced, rows copied in (COPY), indexes built last.
#include <libpq-fe.h>

#include "sampledb/SampleWriter.h"

class ServerWriter final : public SampleWriter {
public:
    // A connection string that carries a password is refused.
    explicit ServerWriter(const String& connection);
    ~ServerWriter() override;
    ServerWriter(const ServerWriter&) = delete;
    ServerWriter& operator=(const ServerWriter&) = delete;

    void Create(const TSampleTable& table) override;
    void Insert(const TSampleTable& table, const std::vector<Variant>& values) override;
    void Finish() override;

private:
    void Exec(const String& sql);
    void EndCopy();
    [[noreturn]] void Fail(const String& what);

    PGconn* conn_ = nullptr;
    const TSampleTable* copying_ = nullptr;
    String buffer_;  // rows not yet sent
    std::vector<String> indexes_;
};
