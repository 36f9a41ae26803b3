/*
 * Streams the sample tables to the server through libpq in one transaction, which the constructor
 * begins and Finish commits. Create replaces a table at once and puts its index statements aside;
 * Insert gathers encoded rows in buffer_ and opens a new COPY when the table changes; Finish ends
 * the copy, builds the indexes and commits. The connection takes no other statement while a COPY
 * is open, so Create and Finish call EndCopy before they execute anything. Failures throw out of
 * Fail.
 */
#include "sampledb/ServerWriter.h"

#include <cstdio>

#include "platform/data/PostgresDialect.h"
#include "platform/data/PostgresDriver.h"
#include "platform/data/SqlText.h"

namespace {
// Rows are sent in parts of about this size.
constexpr size_t kCopyChunk = 1 << 20;

// A value in COPY's text form: \N for null, backslash escapes, bytea as hex.
void AppendCopyValue(String& out, const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Null: out += "\\N"; return;
        case Variant::Kind::Integer: out += std::to_string(v.Int()); return;
        // Seventeen significant digits are enough for a double to be read back as the same value.
        case Variant::Kind::Float: out += Format("%.17g", v.Float()); return;
        case Variant::Kind::Bytes: {
            static const char kHex[] = "0123456789abcdef";
            // COPY strips one level of backslashes, so two are sent for bytea's own prefix: the
            // bytes 0A FF go out as \\x0aff and the column reads \x0aff.
            out += "\\\\x";
            for (uint8_t b : v.Bytes()) {
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
            return;
        }
        case Variant::Kind::Text: break;
    }
    // Tab and newline separate COPY's columns and rows, so inside a value they are escaped.
    // Doubling the backslash also keeps a text of \N from being read as null.
    for (char c : v.Text()) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}
}  // namespace

ServerWriter::ServerWriter(const String& connection) {
    // Checked first, since the connection text is repeated in the message of a failed connection.
    RefusePassword(connection, connection);
    conn_ = PQconnectdb(connection.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) Fail("connect to " + connection);
    Exec("SET client_min_messages = warning");
    Exec("BEGIN");
}

ServerWriter::~ServerWriter() { PQfinish(conn_); }  // unfinished: the server rolls it all back

void ServerWriter::Fail(const String& what) {
    String words = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!words.empty() && words.back() == '\n') words.pop_back();
    throw Exception(what + ": " + words);
}

void ServerWriter::Exec(const String& sql) {
    PGresult* result = PQexec(conn_, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    // Freeing the result leaves the connection's error message in place, so Fail can still read
    // it.
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(sql);
}

void ServerWriter::EndCopy() {
    if (!copying_) return;
    if (!buffer_.empty() && PQputCopyData(conn_, buffer_.data(), static_cast<int>(buffer_.size())) != 1)
        Fail(String("copy into ") + copying_->Name);
    buffer_.clear();
    if (PQputCopyEnd(conn_, nullptr) != 1) Fail(String("copy into ") + copying_->Name);
    // The first result is the outcome of the COPY itself; the rest are read until null, without
    // which the connection takes no new command.
    PGresult* result = PQgetResult(conn_);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    while ((result = PQgetResult(conn_))) PQclear(result);
    if (!ok) Fail(String("copy into ") + copying_->Name);
    copying_ = nullptr;
}

void ServerWriter::Create(const TSampleTable& table) {
    EndCopy();
    const std::vector<String> statements = CreateStatements(table, ThePostgresDialect());
    Exec("DROP TABLE IF EXISTS " + QuoteName(table.Name));
    Exec(statements.front());
    // Indexes are built once the rows are in: faster than keeping them up to date row by row.
    indexes_.insert(indexes_.end(), statements.begin() + 1, statements.end());
}

void ServerWriter::Insert(const TSampleTable& table, const std::vector<Variant>& values) {
    // Tables are told apart by address, so the rows of one table must come with the same object,
    // and it must live until its copy ends.
    if (copying_ != &table) {
        EndCopy();
        String columns;
        for (const TFieldDef& f : table.Fields) columns += (columns.empty() ? "" : ", ") + QuoteName(f.Name);
        PGresult* result = PQexec(conn_, ("COPY " + QuoteName(table.Name) + " (" + columns + ") FROM STDIN").c_str());
        const bool ok = PQresultStatus(result) == PGRES_COPY_IN;
        PQclear(result);
        if (!ok) Fail(String("copy into ") + table.Name);
        copying_ = &table;
    }
    // Values are matched to columns by position and must follow the order of table.Fields.
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) buffer_ += '\t';
        AppendCopyValue(buffer_, values[i]);
    }
    buffer_ += '\n';
    // Tested after a whole row, so a part may pass the limit by less than one row and never ends
    // inside one.
    if (buffer_.size() >= kCopyChunk) {
        if (PQputCopyData(conn_, buffer_.data(), static_cast<int>(buffer_.size())) != 1)
            Fail(String("copy into ") + table.Name);
        buffer_.clear();
    }
}

void ServerWriter::Finish() {
    EndCopy();
    for (const String& index : indexes_) Exec(index);
    Exec("COMMIT");
    // Runs after the commit, so a failure here leaves the new tables in place.
    Exec("ANALYZE");  // the planner's figures for the new rows
}
