/*
 * Takes one SQLite connection through a fixed order of calls. The constructor opens a transaction,
 * Create makes a table and queues its index statements, Insert adds rows through one cached
 * prepared statement, and Finish runs the queue, commits and renames. A failed step throws, and
 * destroying the unfinished writer closes the connection, which drops the open transaction with
 * it.
 */
#include "sampledb/DatabaseWriter.h"

#include <cstdio>
#include <filesystem>

#include "platform/data/SqlText.h"

DatabaseWriter::DatabaseWriter(const String& path) : path_(path), temporary_(path + ".part") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A leftover from an interrupted run would be opened as it is, and its tables would clash with
    // the new ones.
    std::remove(temporary_.c_str());
    if (sqlite3_open(temporary_.c_str(), &db_) != SQLITE_OK) Fail("open");
    Exec("PRAGMA journal_mode = OFF");
    Exec("PRAGMA synchronous = OFF");
    Exec("BEGIN");
}

DatabaseWriter::~DatabaseWriter() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
    std::remove(temporary_.c_str());
}

void DatabaseWriter::Fail(const String& what) {
    throw Exception(what + " " + temporary_ + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

void DatabaseWriter::Exec(const String& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void DatabaseWriter::Create(const TSampleTable& table) {
    const std::vector<String> statements = CreateStatements(table);
    Exec(statements.front());
    // Indexes are built once the rows are in: faster than keeping them up to date row by row.
    indexes_.insert(indexes_.end(), statements.begin() + 1, statements.end());
}

void DatabaseWriter::Insert(const TSampleTable& table, const std::vector<Variant>& values) {
    // The statement is cached by the table's address: rows grouped by table prepare once,
    // alternating tables prepare again at every switch. Three fields give VALUES (?, ?, ?).
    if (insertTable_ != &table) {
        sqlite3_finalize(insert_);
        String sql = "INSERT INTO " + QuoteName(table.Name) + " VALUES (";
        for (size_t i = 0; i < table.Fields.size(); ++i) sql += i ? ", ?" : "?";
        if (sqlite3_prepare_v2(db_, (sql + ")").c_str(), -1, &insert_, nullptr) != SQLITE_OK) Fail(sql);
        insertTable_ = &table;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const Variant& v = values[i];
        // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
        const int at = static_cast<int>(i + 1);
        switch (v.kind()) {
            case Variant::Kind::Null: sqlite3_bind_null(insert_, at); break;
            case Variant::Kind::Integer: sqlite3_bind_int64(insert_, at, v.Int()); break;
            case Variant::Kind::Float: sqlite3_bind_double(insert_, at, v.Float()); break;
            case Variant::Kind::Text: sqlite3_bind_text(insert_, at, v.Text().c_str(), -1, SQLITE_TRANSIENT); break;
            case Variant::Kind::Bytes:
                sqlite3_bind_blob(insert_, at, v.Bytes().data(), static_cast<int>(v.Bytes().size()), SQLITE_TRANSIENT);
                break;
        }
    }
    if (sqlite3_step(insert_) != SQLITE_DONE) Fail(String("insert into ") + table.Name);
    // A statement must be reset before it can be bound again for the next row.
    sqlite3_reset(insert_);
}

void DatabaseWriter::Finish() {
    // An unfinalized statement would make sqlite3_close refuse to close the connection.
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    for (const String& index : indexes_) Exec(index);
    Exec("COMMIT");
    // Readers then read a state of their own and hold no writer up.
    Exec("PRAGMA journal_mode = WAL");
    // Closed before the rename, so that SQLite has folded any WAL content into the one file that
    // moves.
    sqlite3_close(db_);
    db_ = nullptr;
    std::filesystem::rename(temporary_, path_);
}
