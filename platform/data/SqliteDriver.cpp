#include "platform/data/SqliteDriver.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "platform/data/CaseFold.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/SqliteCatalog.h"
#include "platform/data/SqliteMessages.h"
#include "platform/data/SqliteProcess.h"

namespace {
// Whether a column SQLite names as "table.column" is part of its table's primary key.
bool InPrimaryKey(sqlite3* db, const String& qualified) {
    const auto dot = qualified.rfind('.');
    if (dot == String::npos) return false;
    int primary = 0;
    return sqlite3_table_column_metadata(db, nullptr, qualified.substr(0, dot).c_str(),
                                         qualified.substr(dot + 1).c_str(), nullptr, nullptr, nullptr, &primary,
                                         nullptr) == SQLITE_OK &&
           primary != 0;
}

// Engine message, native message, and where in `sql` it failed.
[[noreturn]] void ThrowStatementError(sqlite3* db, const String& sql, const String& path) {
    const int code = sqlite3_extended_errcode(db);
    const String native = sqlite3_errmsg(db);
    const auto inPrimaryKey = [db](const String& column) { return InPrimaryKey(db, column); };
    throw EDBEngineError({SqliteEngineMessage(code, native, path, inPrimaryKey), NativeMessage(code, native),
                          PositionMessage(sql, sqlite3_error_offset(db))});
}

[[noreturn]] void ThrowConnectionError(int code, const String& native, TDBErrorCategory category,
                                       const String& detail) {
    throw EDBEngineError({EngineMessage(category, detail), NativeMessage(code, native)});
}

class SqliteStatement final : public DriverStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, String text, const String& path)
        : db_(db), stmt_(stmt), text_(std::move(text)), path_(path) {}
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    const String& Text() const override { return text_; }
    int ColumnCount() const override { return sqlite3_column_count(stmt_); }

    TColumnInfo Column(int column) const override {
        TColumnInfo info;
        info.Name = sqlite3_column_name(stmt_, column);
        if (const char* t = sqlite3_column_decltype(stmt_, column)) info.DeclaredType = t;
        const char* table = sqlite3_column_table_name(stmt_, column);
        const char* origin = sqlite3_column_origin_name(stmt_, column);
        if (table && origin) {
            info.OriginTable = table;
            int notNull = 0, primaryKey = 0;
            sqlite3_table_column_metadata(db_, sqlite3_column_database_name(stmt_, column), table, origin,
                                          nullptr, nullptr, &notNull, &primaryKey, nullptr);
            info.Required = notNull != 0 && primaryKey == 0;
        }
        return info;
    }

    int ParamCount() const override { return sqlite3_bind_parameter_count(stmt_); }
    String ParamName(int index) const override {
        const char* name = sqlite3_bind_parameter_name(stmt_, index);
        return name ? name : "";
    }

    void Bind(int index, const Variant& value) override {
        int rc = SQLITE_OK;
        switch (value.kind()) {
            case Variant::Kind::Null: rc = sqlite3_bind_null(stmt_, index); break;
            case Variant::Kind::Integer: rc = sqlite3_bind_int64(stmt_, index, value.Int()); break;
            case Variant::Kind::Float: rc = sqlite3_bind_double(stmt_, index, value.Float()); break;
            case Variant::Kind::Text:
                rc = sqlite3_bind_text(stmt_, index, value.Text().data(), static_cast<int>(value.Text().size()),
                                       SQLITE_TRANSIENT);
                break;
            case Variant::Kind::Bytes:
                rc = sqlite3_bind_blob(stmt_, index, value.Bytes().data(), static_cast<int>(value.Bytes().size()),
                                       SQLITE_TRANSIENT);
                break;
        }
        if (rc != SQLITE_OK) ThrowStatementError(db_, text_, path_);
    }

    // SQLite's own wait is skipped while this connection reads (a cursor not
    // yet at its end): a statement refused for a lock before it did anything
    // is tried again here, until the bounded time since it began is over,
    // whoever waited for the lock meanwhile.
    bool Step() override {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline =
            started_ ? Clock::time_point() : Clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
        for (;;) {
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_ROW) {
                started_ = true;
                return true;
            }
            if (rc == SQLITE_DONE) return false;
            const bool locked = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
            if (!locked || started_ || Clock::now() >= deadline) ThrowStatementError(db_, text_, path_);
            sqlite3_reset(stmt_);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void AppendRow(RowCache& cache) const override {
        cache.BeginRow();
        const int n = sqlite3_column_count(stmt_);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER: cache.AddInteger(sqlite3_column_int64(stmt_, c)); break;
                case SQLITE_FLOAT: cache.AddFloat(sqlite3_column_double(stmt_, c)); break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
                    cache.AddText(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, c)));
                    break;
                }
                case SQLITE_BLOB: {
                    const void* bytes = sqlite3_column_blob(stmt_, c);
                    cache.AddBytes(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, c)));
                    break;
                }
                default: cache.AddNull(); break;
            }
        }
        cache.EndRow();
    }

    Variant Value(int column) const override {
        switch (sqlite3_column_type(stmt_, column)) {
            case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_column_int64(stmt_, column)));
            case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt_, column));
            case SQLITE_TEXT:
                return Variant(String(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                      static_cast<size_t>(sqlite3_column_bytes(stmt_, column))));
            case SQLITE_BLOB: {
                const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
                return Variant(TBytes(b, b + sqlite3_column_bytes(stmt_, column)));
            }
            default: return Variant();
        }
    }

    void Reset() override {
        sqlite3_reset(stmt_);
        started_ = false;
    }

    bool ReadsOnly() const override { return sqlite3_stmt_readonly(stmt_) != 0; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    String text_;
    String path_;
    bool started_ = false;  // a row was returned since the last reset
};

// Our case folding, registered on every connection under this name.
constexpr const char* kFoldFunction = "dl_fold";

void FoldFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const String folded = FoldCase(String(text, static_cast<size_t>(sqlite3_value_bytes(args[0]))));
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

[[noreturn]] void ThrowEmptyStatement(const String& sql) {
    throw EDBEngineError({EngineMessage(ecSyntax), NativeMessage(SQLITE_ERROR, "no statement"),
                          PositionMessage(sql, -1)});
}

// SQLite prepares the first statement and silently leaves the rest.
void RefuseSecondStatement(sqlite3* db, const String& sql, int used) {
    const String rest = sql.substr(static_cast<size_t>(used));
    sqlite3_stmt* second = nullptr;
    const int rc = sqlite3_prepare_v2(db, rest.c_str(), static_cast<int>(rest.size()), &second, nullptr);
    sqlite3_finalize(second);
    if (rc == SQLITE_OK && !second) return;  // blanks, comments and semicolons
    const auto start = sql.find_first_not_of(" \t\r\n;", static_cast<size_t>(used));
    throw EDBEngineError({EngineMessage(ecMultipleStatements),
                          NativeMessage(SQLITE_ERROR, "a second statement follows the first"),
                          PositionMessage(sql, static_cast<int>(start))});
}

std::unique_ptr<DriverStatement> PrepareOne(sqlite3* db, const String& sql, const String& path) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
        ThrowStatementError(db, sql, path);
    auto statement = std::make_unique<SqliteStatement>(db, stmt, sql, path);
    const int used = static_cast<int>(tail - sql.c_str());
    if (!stmt) ThrowEmptyStatement(sql);
    RefuseSecondStatement(db, sql, used);
    return statement;
}

void Run(sqlite3* db, const char* sql, const String& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ThrowStatementError(db, sql, path);
}

// Opens an existing file, ready for the data sets: extended result codes, the
// bounded wait for locks, our case folding. `named` is what messages call it.
sqlite3* OpenHandle(const String& path, const String& named) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) ThrowEngineError(ecMissingDatabase, named);
    if (!S_ISREG(info.st_mode)) ThrowEngineError(ecNotADatabase, named);

    sqlite3* db = nullptr;
    // Data sets live on the main thread: the connection needs no mutex of its own.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const String native = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        ThrowConnectionError(rc, native, ecCannotOpen, named);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kLockWaitMilliseconds);
    sqlite3_create_function(db, kFoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FoldFunction, nullptr,
                            nullptr);
    // SQLite reads the file only now: a file that is not a database, or one
    // locked by another process past the wait, is refused here.
    sqlite3_stmt* probe = nullptr;
    int check = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &probe, nullptr);
    if (check == SQLITE_OK) check = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (check != SQLITE_OK && check != SQLITE_ROW) {
        const int code = sqlite3_extended_errcode(db);
        const String native = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        const TDBErrorCategory category = (code & 0xFF) == SQLITE_NOTADB                                 ? ecNotADatabase
                                          : (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED ? ecLocked
                                                                                                           : ecCannotOpen;
        ThrowConnectionError(code, native, category, named);
    }
    return db;
}

// Readers in WAL mode read the state they began with and hold no writer up.
bool InWalMode(sqlite3* db) {
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW)
        wal = SameTextFolded(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    return wal;
}

class SqliteConnection final : public DriverConnection {
public:
    SqliteConnection(sqlite3* db, String path, String named)
        : db_(db), path_(std::move(path)), named_(std::move(named)), wal_(InWalMode(db_)) {}
    ~SqliteConnection() override {
        for (sqlite3* reader : idleReaders_) sqlite3_close_v2(reader);
        sqlite3_close_v2(db_);
    }

    const String& Path() const override { return path_; }
    bool ReadOnly() const override { return sqlite3_db_readonly(db_, "main") == 1; }

    std::unique_ptr<DriverStatement> Prepare(const String& sql) override { return PrepareOne(db_, sql, path_); }
    String FoldCaseExpression(const String& expression) const override {
        return String(kFoldFunction) + "(" + expression + ")";
    }

    std::vector<String> TableNames() override { return SqliteTableNames(*this); }

    // A table is described again only once a definition has changed, by
    // this program or another (every change moves the schema's version): a
    // detail read the catalogue at every move of its master.
    std::optional<TTableSchema> Describe(const String& table) override {
        const std::optional<int64_t> version = SchemaVersion();
        if (!version || version != describedVersion_) described_.clear();
        describedVersion_ = version;
        const String key = FoldCase(table);
        if (const auto known = described_.find(key); known != described_.end()) return known->second;
        std::optional<TTableSchema> schema = DescribeSqliteTable(*this, table);
        if (schema && version) described_[key] = *schema;
        return schema;
    }

    int64_t LastInsertRowId() override { return sqlite3_last_insert_rowid(db_); }
    int64_t TotalChanges() override { return sqlite3_total_changes64(db_); }

    std::unique_ptr<DriverSnapshot> BeginSnapshot() override;

    // A reader whose snapshot ended, kept for the next one.
    void GiveBack(sqlite3* reader) {
        const bool ended = sqlite3_get_autocommit(reader) != 0;
        if (ended && idleReaders_.size() < kIdleReaders) idleReaders_.push_back(reader);
        else sqlite3_close_v2(reader);
    }

private:
    // Readers kept open for later snapshots: a grid that re-opens its data set
    // reads again without opening the file again.
    static constexpr size_t kIdleReaders = 2;

    // Nothing when it cannot be read now (the file locked, say).
    std::optional<int64_t> SchemaVersion() const {
        sqlite3_stmt* pragma = nullptr;
        std::optional<int64_t> version;
        if (sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &pragma, nullptr) == SQLITE_OK &&
            sqlite3_step(pragma) == SQLITE_ROW)
            version = sqlite3_column_int64(pragma, 0);
        sqlite3_finalize(pragma);
        return version;
    }

    sqlite3* db_;
    String path_;
    String named_;
    bool wal_;
    std::vector<sqlite3*> idleReaders_;
    std::map<String, TTableSchema> described_;  // by the folded name asked for
    std::optional<int64_t> describedVersion_;
};

class SqliteSnapshot final : public DriverSnapshot {
public:
    SqliteSnapshot(SqliteConnection& owner, sqlite3* reader, const String& path)
        : owner_(owner), reader_(reader), path_(path) {
        try {
            // The state is taken now, and with it the definitions of that
            // state: a reader kept idle may still know older ones, which a
            // statement prepared before its first read would describe.
            Run(reader_, "BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1", path_);
        } catch (...) {
            owner_.GiveBack(reader_);
            throw;
        }
    }
    ~SqliteSnapshot() override {
        sqlite3_exec(reader_, "ROLLBACK", nullptr, nullptr, nullptr);
        owner_.GiveBack(reader_);
    }

    std::unique_ptr<DriverStatement> Prepare(const String& sql) override { return PrepareOne(reader_, sql, path_); }

private:
    SqliteConnection& owner_;
    sqlite3* reader_;
    String path_;
};

std::unique_ptr<DriverSnapshot> SqliteConnection::BeginSnapshot() {
    if (!wal_) return nullptr;
    sqlite3* reader = nullptr;
    if (!idleReaders_.empty()) {
        reader = idleReaders_.back();
        idleReaders_.pop_back();
    } else {
        reader = OpenHandle(path_, named_);
        // It only ever reads; nothing prepared on it may write.
        sqlite3_exec(reader, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    }
    return std::make_unique<SqliteSnapshot>(*this, reader, path_);
}

}  // namespace

std::unique_ptr<DriverConnection> OpenSqliteDatabase(const String& path, const String& alias) {
    ConfigureSqliteProcess();
    const String named = alias.empty() ? path : path + " (" + alias + ")";
    return std::make_unique<SqliteConnection>(OpenHandle(path, named), path, named);
}
