/*
 * Runs statements on a PostgreSQL server through libpq and hands rows, schemas and errors over in
 * the form the data sets read. A connection owns one shared session and a few idle read-only
 * readers; a snapshot borrows a reader for its life and gives it back. Preparing a statement
 * corrects the spelling of names from a cached catalogue, numbers the markers and lets the server
 * infer the parameter types. The first Step runs it, whole on the shared session or through a
 * cursor in a snapshot. Statements and snapshots keep plain references to the connection, so they
 * must be destroyed before it.
 */
#include "platform/data/PostgresDriver.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/data/CaseFold.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/PostgresDialect.h"
#include "platform/data/PostgresMessages.h"
#include "platform/data/PqLibrary.h"
#include "platform/data/SqlText.h"
#include "platform/data/SqliteDriver.h"

namespace {
// Rows asked of a cursor at once.
constexpr int kFetchRows = 256;
// Readers kept open for later snapshots, as on the other routes.
constexpr size_t kIdleReaders = 2;

// The built-in types the data sets know, by their fixed ids.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// The type names the data sets read kinds from (FieldKind.h).
String DeclaredTypeOf(Oid type, int modifier) {
    switch (type) {
        case kVarchar:
        // The modifier of a sized text type is its length plus 4: VARCHAR(30) carries 34. Without
        // a limit it is -1, which reads as TEXT.
        case kBpchar: return modifier > 4 ? Format("VARCHAR(%d)", modifier - 4) : String("TEXT");
        case kText: return "TEXT";
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return "INTEGER";
        case kFloat4:
        case kFloat8: return "FLOAT";
        case kNumeric: return "MONEY";
        case kDate: return "DATE";
        case kTimestamp:
        case kTimestampTz: return "TIMESTAMP";
        case kBytea: return "BLOB";
        default: return "";
    }
}

// How a column's text becomes a value. It is picked once, when the statement is prepared, so
// reading a row needs no further look at the type.
enum class Read { Integer, Boolean, Float, Text, Bytes };

Read ReadFor(Oid type) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return Read::Integer;
        case kBool: return Read::Boolean;
        case kFloat4:
        case kFloat8:
        case kNumeric: return Read::Float;
        case kBytea: return Read::Bytes;
        // Dates, timestamps and types not listed come through as the server's own text, so their
        // form depends on the DateStyle that Configure sets.
        default: return Read::Text;
    }
}

// A table or column the server does not know.
bool UnknownName(const PGresult* result) {
    // The state is compared and not the message, whose words follow the server's language. A
    // failure raised by libpq itself has no state and counts as something else.
    const char* state = Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state && (String(state) == "42P01" || String(state) == "42703");
}

bool IsIntegerType(Oid type) { return type == kInt2 || type == kInt4 || type == kInt8 || type == kOid; }

// A result that is cleared when it goes.
struct Result {
    PGresult* Handle = nullptr;
    explicit Result(PGresult* handle = nullptr) : Handle(handle) {}
    Result(Result&& other) noexcept : Handle(other.Handle) { other.Handle = nullptr; }
    Result& operator=(Result&& other) noexcept {
        // Swapping leaves the old result in the right-hand object, whose destructor clears it.
        std::swap(Handle, other.Handle);
        return *this;
    }
    ~Result() { Pq().PQclear(Handle); }
    bool Ok() const {
        // libpq accepts a null handle here and in PQclear, so an empty Result simply reads as not
        // Ok.
        const ExecStatusType status = Pq().PQresultStatus(Handle);
        return Handle && (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK);
    }
    int Rows() const { return Pq().PQntuples(Handle); }
    String Text(int row, int column) const { return Pq().PQgetvalue(Handle, row, column); }
    bool Null(int row, int column) const { return Pq().PQgetisnull(Handle, row, column) != 0; }
};

// The word a statement begins with, past blanks, comments and parentheses.
String FirstWord(const String& sql) {
    size_t at = 0;
    for (;;) {
        while (at < sql.size() && (std::isspace(static_cast<unsigned char>(sql[at])) || sql[at] == '(')) ++at;
        size_t past = at;
        if (sql.compare(at, 2, "--") == 0) past = sql.find('\n', at);
        else if (sql.compare(at, 2, "/*") == 0) past = sql.find("*/", at) == String::npos ? String::npos
                                                                                           : sql.find("*/", at) + 2;
        if (past == at) break;
        at = past == String::npos ? sql.size() : past;
    }
    size_t end = at;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    return sql.substr(at, end - at);
}

String AsciiLower(const String& s) {
    String lower = s;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Tables and views (c) the search path reaches, system ones left out.
const char* const kTablesFrom = "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace ";
// Visibility leaves one table per name, the one an unqualified name reaches, so Describe can
// insist on exactly one row.
const char* const kVisible =
    "c.relkind IN ('r', 'v', 'm', 'p', 'f') AND pg_table_is_visible(c.oid) "
    "AND n.nspname NOT IN ('pg_catalog', 'information_schema')";

// A failure outside any statement of the caller's: the catalogue, a setting, a transaction.
[[noreturn]] void ThrowServerError(const PGresult* result, PGconn* conn, const String& named) {
    // With no statement text there is nothing to map, so offsets pass unchanged. The key test
    // answers false without asking the catalogue: a lookup that failed would come back to this
    // function.
    throw PostgresError(result, Pq().PQerrorMessage(conn), "", "", [](int offset) { return offset; }, named,
                        [](const String&, const String&) { return false; });
}

// A query of the catalogue with one value bound as text to $1.
Result CatalogueRows(PGconn* conn, const String& sql, const String& value) {
    const char* const params[] = {value.c_str()};
    // No parameter type is given, so the server infers it from the query, for instance from
    // $1::oid. The final 0 asks for results as text.
    return Result(Pq().PQexecParams(conn, sql.c_str(), 1, nullptr, params, nullptr, nullptr, 0));
}

class PgConnection;

// A parameter's value as sent: text, or raw bytes for a bytea parameter.
struct ParamValue {
    // A parameter that was not bound keeps this and is sent as NULL.
    bool Null = true;
    String Data;
    bool Binary = false;
};

struct ColumnOf {
    TColumnInfo Info;
    Oid Type = 0;
    Read As = Read::Text;
};

// One prepared statement on one session. The session is borrowed, either the connection's shared
// one or a snapshot's reader, so a statement must be destroyed before the snapshot it came from.
// rows_ holds the block in hand and row_ the place in it, with -1 standing before the first row.
class PgStatement final : public DriverStatement {
public:
    PgStatement(PgConnection& owner, PGconn* conn, const String& sql, bool inSnapshot);
    ~PgStatement() override;

    const String& Text() const override { return text_; }
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    TColumnInfo Column(int column) const override;
    int ParamCount() const override { return static_cast<int>(markers_.size()); }
    String ParamName(int index) const override { return markers_.at(index - 1); }
    void Bind(int index, const Variant& value) override;
    bool Step() override;
    void AppendRow(RowCache& cache) const override;
    Variant Value(int column) const override;
    void Reset() override;
    bool ReadsOnly() const override { return readsOnly_; }

private:
    // `lead`: bytes the text the server failed on holds before the statement.
    [[noreturn]] void Fail(const PGresult* result, const String& failedOn, int lead = 0) const;
    // The statement as the server is sent it: names spelt anew, markers numbered.
    void Spell(const String& statement);
    void Execute();
    void Fetch();

    PgConnection& owner_;
    PGconn* conn_;
    String text_;    // as the caller wrote it
    String sent_;    // as the server sees it
    TRewrittenSql names_;     // the caller's text with names spelt anew
    TRewrittenSql numbered_;  // that with numbered markers: sent_
    String name_;    // of the prepared statement
    String cursor_;  // of the cursor it is read from in a snapshot
    std::vector<String> markers_;
    std::vector<Oid> paramTypes_;
    std::vector<ParamValue> params_;
    std::vector<ColumnOf> columns_;
    bool readsOnly_ = false;
    bool inSnapshot_ = false;
    bool executed_ = false;
    bool cursorOpen_ = false;
    Result rows_;
    int row_ = -1;
};

class PgConnection final : public DriverConnection {
public:
    PgConnection(String conninfo, String named) : conninfo_(std::move(conninfo)), named_(std::move(named)) {
        // Should Connect throw, the destructor does not run; Connect has by then finished the
        // session itself.
        conn_ = Connect();
    }
    ~PgConnection() override {
        // These are the idle readers alone. One lent to a snapshot comes back through GiveBack, so
        // snapshots must end before the connection does.
        for (PGconn* reader : idleReaders_) Pq().PQfinish(reader);
        Pq().PQfinish(conn_);
    }

    const String& Path() const override { return named_; }
    bool ReadOnly() const override { return readOnly_; }
    std::unique_ptr<DriverStatement> Prepare(const String& sql) override {
        return std::make_unique<PgStatement>(*this, Ready(), sql, false);
    }
    // translate() folds exactly as FoldCase, whatever the database's locale.
    String FoldCaseExpression(const String& expression) const override {
        static const TFoldedCapitals capitals = FoldedCapitals();
        // translate() pairs the two lists character by character, so both must have the same order
        // and the same number of characters.
        return "translate(" + expression + ", '" + capitals.Capitals + "', '" + capitals.Folded + "')";
    }
    std::vector<String> TableNames() override;
    std::optional<TTableSchema> Describe(const String& table) override;
    int64_t LastInsertRowId() override { return lastInsertRowId_; }
    int64_t TotalChanges() override { return changes_; }
    std::unique_ptr<DriverSnapshot> BeginSnapshot() override;
    const SqlDialect& Dialect() const override { return ThePostgresDialect(); }

    const String& Named() const { return named_; }
    // A failure without a state is the connection's own: the server went away.
    void Failed(PGconn* conn, const PGresult* result) {
        // A reader's failure is not noted here, since it says nothing about the shared session;
        // GiveBack closes such a reader when its ROLLBACK fails.
        if (conn == conn_ && (!result || !Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE))) lost_ = true;
    }
    // One counter serves the shared session and the readers and is not set back after a reconnect,
    // so a name still held by an older statement is not handed out again.
    String NextName(const char* prefix) { return Format("%s%llu", prefix, static_cast<unsigned long long>(++names_)); }
    // A statement ran on the shared connection; one that is no query nor
    // row change may have changed the tables' definitions.
    void Ran(const String& command, const PGresult* result, const Variant& firstValue) {
        // libpq asks for a pointer that is not const. For a command without a row count, such as
        // CREATE TABLE, the text is empty and the total stays as it was.
        const char* tuples = Pq().PQcmdTuples(const_cast<PGresult*>(result));
        if (tuples && *tuples) changes_ += std::atoll(tuples);
        // The id is the first value of the first returned row, so the INSERT has to end in the
        // dialect's RETURNING clause. Without an integer there, the previous id stays.
        if (SameTextFolded(command, "INSERT") && firstValue.kind() == Variant::Kind::Integer)
            lastInsertRowId_ = firstValue.Int();
        bool known = false;
        for (const char* word : {"SELECT", "VALUES", "TABLE", "WITH", "INSERT", "UPDATE", "DELETE"})
            known = known || SameTextFolded(command, word);
        // This takes in ALTER and DROP, but also BEGIN, COMMIT and ROLLBACK, as a rollback can
        // undo the creation of a table. Forgetting too often costs another read of the catalogue;
        // forgetting too seldom would leave old spellings in use.
        if (!known) ForgetCatalogue();
    }
    // Unquoted names of the statement's tables and columns, written as the
    // catalogue spells them. The catalogue is read once, and again once forgotten.
    TRewrittenSql ProperNames(PGconn* conn, const String& sql);
    bool CatalogueKept() const { return catalogue_.has_value(); }
    void ForgetCatalogue() {
        // The three go together, since one change of definition can make spellings, schemas and
        // names by id out of date.
        catalogue_.reset();
        schemas_.clear();
        tableNames_.clear();
    }
    String TableOf(PGconn* conn, Oid table);
    bool InPrimaryKey(const String& table, const String& column);
    bool Required(const String& table, const String& column);

    // A reader inside its read-only transaction: an idle one that still
    // answers, else a new one.
    PGconn* BeginReading() {
        // REPEATABLE READ gives the whole transaction one view of the data, so separate queries in
        // a snapshot agree with each other.
        const char* const begin = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
        while (!idleReaders_.empty()) {
            PGconn* reader = idleReaders_.back();
            idleReaders_.pop_back();
            if (Result(Pq().PQexec(reader, begin)).Ok()) return reader;
            Pq().PQfinish(reader);  // lost while idle
        }
        PGconn* reader = Connect();
        Result begun(Pq().PQexec(reader, begin));
        if (!begun.Ok()) {
            // The error is built from the message the reader holds, so the reader can be closed
            // only once the exception exists.
            try {
                ThrowServerError(begun.Handle, reader, named_);
            } catch (...) {
                Pq().PQfinish(reader);
                throw;
            }
        }
        return reader;
    }
    void GiveBack(PGconn* reader) {
        // ROLLBACK ends the transaction and with it a cursor still open, which leaves the reader
        // ready for another BEGIN. A reader that fails here, or comes back when two are already
        // idle, is closed.
        Result ended(Pq().PQexec(reader, "ROLLBACK"));
        if (ended.Ok() && idleReaders_.size() < kIdleReaders) idleReaders_.push_back(reader);
        else Pq().PQfinish(reader);
    }

private:
    // The shared connection, made again when it was lost: a server that went
    // away and came back serves the next statement.
    PGconn* Ready() {
        // A reset opens a new session, so the settings must be made again, and statements prepared
        // in the old session are unknown to the new one. If the server is still away, the dead
        // connection is returned and the next call on it reports the failure.
        if (lost_ || Pq().PQstatus(conn_) != CONNECTION_OK) {
            Pq().PQreset(conn_);
            lost_ = Pq().PQstatus(conn_) != CONNECTION_OK;
            if (!lost_) Configure(conn_);
        }
        return conn_;
    }
    PGconn* Connect();
    void Configure(PGconn* conn);
    const TTableSchema* Schema(const String& table);

    String conninfo_;
    String named_;
    PGconn* conn_ = nullptr;
    bool readOnly_ = false;
    bool lost_ = false;
    int64_t changes_ = 0;
    int64_t lastInsertRowId_ = 0;
    unsigned long long names_ = 0;
    std::vector<PGconn*> idleReaders_;
    std::map<Oid, String> tableNames_;
    std::map<String, TTableSchema> schemas_;  // for messages and required fields, by folded name
    // Every table with each of its columns (none for a table without any).
    std::optional<std::vector<std::pair<String, std::optional<String>>>> catalogue_;
};

// Session settings every connection reads and writes with: ISO dates as the
// stored forms are, and a bounded wait for another's lock, as over SQLite.
void PgConnection::Configure(PGconn* conn) {
    // Sent as one string, the commands stop at the first failure and PQexec returns that error, so
    // a single check covers them.
    const String settings = Format(
        "SET DateStyle = ISO; SET client_encoding = 'UTF8'; SET lock_timeout = %d; SET extra_float_digits = 3",
        kLockWaitMilliseconds);
    Result set(Pq().PQexec(conn, settings.c_str()));
    if (!set.Ok()) ThrowServerError(set.Handle, conn, named_);
}

PGconn* PgConnection::Connect() {
    PGconn* conn = Pq().PQconnectdb(conninfo_.c_str());
    // PQconnectdb gives null when it has no memory; PQstatus then reports a bad connection and
    // PQfinish accepts the null.
    if (Pq().PQstatus(conn) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the text libpq's pointer leads to.
        const String message = conn ? Pq().PQerrorMessage(conn) : "out of memory";
        Pq().PQfinish(conn);
        String words = message;
        while (!words.empty() && words.back() == '\n') words.pop_back();
        // The two cases are told apart by the English words; any other wording is reported as
        // ecCannotOpen.
        const bool noDatabase = words.find("does not exist") != String::npos && words.find("database") != String::npos;
        throw EDBEngineError({EngineMessage(noDatabase ? ecMissingDatabase : ecCannotOpen, named_),
                              NativeMessage(0, words)});
    }
    // The server's notices (a table that was not there to drop, a shutdown
    // coming) are no errors: libpq would print them on standard error.
    Pq().PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    try {
        Configure(conn);
        // Asked before any BEGIN, so the answer shows the session's default and not the read-only
        // transaction a reader is about to start. Each new reader sets readOnly_ again, which
        // would turn true for good if the order were reversed.
        Result mode(Pq().PQexec(conn, "SELECT current_setting('transaction_read_only') = 'on'"));
        readOnly_ = mode.Ok() && mode.Rows() == 1 && mode.Text(0, 0) == "t";
    } catch (...) {
        Pq().PQfinish(conn);
        throw;
    }
    return conn;
}

std::vector<String> PgConnection::TableNames() {
    // Ready may reconnect here. Describe starts with this call, which is why its later queries can
    // use conn_ directly.
    Result list(Pq().PQexec(Ready(), (String("SELECT c.relname ") + kTablesFrom + "WHERE " + kVisible + " ORDER BY 1").c_str()));
    if (!list.Ok()) {
        Failed(conn_, list.Handle);
        ThrowServerError(list.Handle, conn_, named_);
    }
    std::vector<String> names;
    for (int r = 0; r < list.Rows(); ++r) names.push_back(list.Text(r, 0));
    return names;
}

// "lower(\"Company\"::text)" -> Company: an index over folded text orders without regard to case.
std::optional<String> FoldedColumn(const String& expression) {
    if (expression.rfind("lower(", 0) != 0) return std::nullopt;
    // "lower(name)" leaves "name)", whose parenthesis is dropped below. "lower(\"Company\"::text)"
    // loses everything from the cast on, parenthesis included, and keeps the quoted name.
    String inner = expression.substr(6);
    if (const auto cast = inner.find("::"); cast != String::npos) inner.erase(cast);
    if (!inner.empty() && inner.back() == ')') inner.pop_back();
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') {
        String unquoted;
        // The loop runs between the outer quotation marks, and a doubled mark inside counts once:
        // "\"a\"\"b\"" gives a"b.
        for (size_t i = 1; i + 1 < inner.size(); ++i) {
            unquoted += inner[i];
            if (inner[i] == '"') ++i;
        }
        return unquoted;
    }
    return inner;
}

std::optional<TTableSchema> PgConnection::Describe(const String& table) {
    // The first match without regard to case is taken, but an exact one replaces it. With tables
    // Items and items, asking for items finds the second, while ITEMS settles for whichever the
    // server lists first.
    String name;
    for (const String& t : TableNames())
        if (SameTextFolded(t, table) && (name.empty() || t == table)) name = t;
    if (name.empty()) return std::nullopt;
    Result oid = CatalogueRows(conn_, String("SELECT c.oid ") + kTablesFrom + "WHERE " + kVisible + " AND c.relname = $1", name);
    if (!oid.Ok() || oid.Rows() != 1) ThrowServerError(oid.Handle, conn_, named_);
    const String tableOid = oid.Text(0, 0);

    TTableSchema schema;
    schema.Name = name;
    // The last value is the column's place in the primary key, counted from 1, or 0 outside it: a
    // key on (OrderNo, ItemNo) gives 1 and 2. System columns have negative numbers and dropped
    // ones stay in the catalogue, so both are filtered out.
    Result columns = CatalogueRows(
        conn_,
        "SELECT a.attname, a.atttypid, a.atttypmod, a.attnotnull, coalesce((SELECT k.n FROM pg_index i, "
        "unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) WHERE i.indrelid = a.attrelid AND i.indisprimary "
        "AND k.attnum = a.attnum), 0) "
        "FROM pg_attribute a WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        tableOid);
    if (!columns.Ok()) ThrowServerError(columns.Handle, conn_, named_);
    for (int r = 0; r < columns.Rows(); ++r)
        schema.Columns.push_back({columns.Text(r, 0),
                                  DeclaredTypeOf(static_cast<Oid>(std::atol(columns.Text(r, 1).c_str())),
                                                 std::atoi(columns.Text(r, 2).c_str())),
                                  columns.Text(r, 3) == "t", std::atoi(columns.Text(r, 4).c_str())});

    // One row comes back per key column; k.n counts them from 1, while indoption counts from 0,
    // hence k.n - 1. Its lowest bit marks descending order. Columns past indnkeyatts are merely
    // stored with the index and are left out. The true asks for the short form of an expression,
    // which FoldedColumn relies on.
    Result parts = CatalogueRows(
        conn_,
        "SELECT ic.relname, i.indisunique, i.indisprimary, k.attnum, pg_get_indexdef(i.indexrelid, k.n::int, true), "
        "(i.indoption[k.n - 1] & 1) <> 0, a.attname "
        "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
        "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
        "LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
        "WHERE i.indrelid = $1::oid AND k.n <= i.indnkeyatts ORDER BY i.indisprimary DESC, ic.relname, k.n",
        tableOid);
    if (!parts.Ok()) ThrowServerError(parts.Handle, conn_, named_);
    for (int r = 0; r < parts.Rows(); ++r) {
        // A new name starts a new index. This works because the query sorts by index name and then
        // by position, so the rows of one index stand together.
        if (schema.Indexes.empty() || schema.Indexes.back().Name != parts.Text(r, 0))
            schema.Indexes.push_back({parts.Text(r, 0), parts.Text(r, 1) == "t", parts.Text(r, 2) == "t", {}});
        TIndexColumn column{parts.Text(r, 6), false, parts.Text(r, 5) == "t"};
        if (parts.Text(r, 3) == "0") {  // an expression
            // Column number 0 has no match in pg_attribute, so the name from the join is empty. An
            // expression other than lower() is kept by its own text and counts as sensitive to
            // case.
            const auto folded = FoldedColumn(parts.Text(r, 4));
            column.Name = folded.value_or(parts.Text(r, 4));
            column.CaseInsensitive = folded.has_value();
        }
        schema.Indexes.back().Columns.push_back(column);
    }
    // A fresh description replaces the kept one, so asking for a table again also renews what
    // messages and required fields are read from.
    schemas_[FoldCase(name)] = schema;
    return schema;
}

const TTableSchema* PgConnection::Schema(const String& table) {
    if (const auto known = schemas_.find(FoldCase(table)); known != schemas_.end()) return &known->second;
    // Describe stores its answer under the same folded name, so the lookup below finds it. The
    // pointer returned holds until ForgetCatalogue clears the map.
    if (!Describe(table)) return nullptr;
    return &schemas_[FoldCase(table)];
}

// An unknown table or column counts as outside the key. The table is found in any case, but the
// column must be spelt exactly as in the catalogue.
bool PgConnection::InPrimaryKey(const String& table, const String& column) {
    if (const TTableSchema* schema = Schema(table))
        for (const TTableColumn& c : schema->Columns)
            if (c.Name == column) return c.PrimaryKeyPosition > 0;
    return false;
}

bool PgConnection::Required(const String& table, const String& column) {
    if (const TTableSchema* schema = Schema(table))
        for (const TTableColumn& c : schema->Columns)
            if (c.Name == column) return c.Required();
    return false;
}

String PgConnection::TableOf(PGconn* conn, Oid table) {
    // The server gives this id for a column that comes from no table.
    if (table == InvalidOid) return {};
    if (const auto known = tableNames_.find(table); known != tableNames_.end()) return known->second;
    Result name = CatalogueRows(conn, "SELECT relname FROM pg_class WHERE oid = $1::oid", std::to_string(table));
    const String found = name.Ok() && name.Rows() == 1 ? name.Text(0, 0) : String();
    // An id that was not found is kept as an empty name, so it is not asked for again until the
    // catalogue is forgotten.
    tableNames_[table] = found;
    return found;
}

TRewrittenSql PgConnection::ProperNames(PGconn* conn, const String& sql) {
    // The tables the statement names, in any case and with or without quotation marks.
    const String folded = FoldCase(sql);
    // Whole words count: orders is found in "from orders o" but not in "orders_old", where the
    // search goes on from the next character. The text is not parsed, so a word inside a string
    // literal counts as well.
    auto named = [&](const String& table) {
        const String t = FoldCase(table);
        for (auto at = folded.find(t); at != String::npos; at = folded.find(t, at + 1)) {
            const bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(folded[at - 1])) ||
                                             folded[at - 1] == '_');
            const size_t end = at + t.size();
            const bool after = end >= folded.size() ||
                               !(std::isalnum(static_cast<unsigned char>(folded[end])) || folded[end] == '_');
            if (before && after) return true;
        }
        return false;
    };
    if (!catalogue_) {
        Result read(Pq().PQexec(conn, (String("SELECT c.relname, a.attname ") + kTablesFrom +
                                  "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                  "WHERE " + kVisible)
                                     .c_str()));
        if (!read.Ok()) return {sql, {}};  // the statement then fails with the server's own words
        catalogue_.emplace();
        for (int r = 0; r < read.Rows(); ++r)
            catalogue_->emplace_back(read.Text(r, 0), read.Null(r, 1) ? std::nullopt : std::optional(read.Text(r, 1)));
    }
    // Tables are gathered from the whole catalogue, columns from the named tables. So CustNo in a
    // table the statement uses does not clash with custno in one it does not mention.
    std::map<String, std::set<String>> spellings;  // by folded name
    for (const auto& [table, column] : *catalogue_) {
        spellings[FoldCase(table)].insert(table);
        if (column && named(table)) spellings[FoldCase(*column)].insert(*column);
    }
    return RewriteUnquotedNames(sql, [&](const String& word) -> std::optional<String> {
        const auto found = spellings.find(FoldCase(word));
        // Two spellings of one folded name leave the choice open, so the word stays as typed and
        // the server decides.
        if (found == spellings.end() || found->second.size() != 1) return std::nullopt;
        // If the catalogue has CustNo, the word custno is replaced by CustNo. If it has custno,
        // the word CUSTNO stays, as the server lowers it to that by itself.
        const String& spelling = *found->second.begin();
        // The server folds an unquoted name to lower case: one spelt so needs nothing.
        if (spelling == AsciiLower(word)) return std::nullopt;
        return spelling;
    });
}

// Holds one reader inside its transaction from construction to destruction. Statements prepared
// here use that reader directly and must be destroyed first, since afterwards it may be closed or
// lent to another snapshot.
class PgSnapshot final : public DriverSnapshot {
public:
    // The snapshot is taken at the first statement that reads.
    explicit PgSnapshot(PgConnection& owner) : owner_(owner), reader_(owner.BeginReading()) {}
    ~PgSnapshot() override { owner_.GiveBack(reader_); }
    std::unique_ptr<DriverStatement> Prepare(const String& sql) override {
        return std::make_unique<PgStatement>(owner_, reader_, sql, true);
    }

private:
    PgConnection& owner_;
    PGconn* reader_;
};

std::unique_ptr<DriverSnapshot> PgConnection::BeginSnapshot() { return std::make_unique<PgSnapshot>(*this); }

PgStatement::PgStatement(PgConnection& owner, PGconn* conn, const String& sql, bool inSnapshot)
    : owner_(owner), conn_(conn), text_(sql), inSnapshot_(inSnapshot) {
    if (const auto second = SecondStatementAt(sql))
        throw EDBEngineError({EngineMessage(ecMultipleStatements),
                              NativeMessage(0, "a second statement follows the first"),
                              PositionMessage(sql, static_cast<int>(*second))});
    // Noted before Spell, which reads the catalogue if there is none. A catalogue read just now
    // cannot be out of date in a way that a second read would mend.
    const bool kept = owner_.CatalogueKept();
    Spell(FirstStatement(sql));
    const String first = FirstWord(sent_);
    readsOnly_ = SameTextFolded(first, "SELECT") || SameTextFolded(first, "VALUES") || SameTextFolded(first, "TABLE") ||
                 SameTextFolded(first, "WITH");
    if (first.empty()) {
        throw EDBEngineError({EngineMessage(ecSyntax), NativeMessage(0, "no statement"), PositionMessage(sql, -1)});
    }
    name_ = owner_.NextName("dl_s");
    // No parameter types are given; the server infers them, and the description below brings them
    // back for Bind.
    Result prepared(Pq().PQprepare(conn_, name_.c_str(), sent_.c_str(), 0, nullptr));
    // A table or column made since the catalogue was read (by another program,
    // say): read it again and try once more. Nothing has run; in a snapshot a
    // failure has ended the transaction, and its statements were spelt on the
    // shared connection first.
    if (!prepared.Ok() && kept && !inSnapshot_ && UnknownName(prepared.Handle)) {
        owner_.ForgetCatalogue();
        const String before = sent_;
        Spell(FirstStatement(sql));
        // With the same spelling a second try would fail the same way, so the first failure is
        // kept and reported.
        if (sent_ != before) prepared = Result(Pq().PQprepare(conn_, name_.c_str(), sent_.c_str(), 0, nullptr));
    }
    if (!prepared.Ok()) {
        name_.clear();
        Fail(prepared.Handle, sent_);
    }
    Result described(Pq().PQdescribePrepared(conn_, name_.c_str()));
    if (!described.Ok()) Fail(described.Handle, sent_);
    for (int p = 0; p < Pq().PQnparams(described.Handle); ++p) paramTypes_.push_back(Pq().PQparamtype(described.Handle, p));
    // Each parameter starts as NULL, so a statement can run before all of them are bound.
    params_.resize(paramTypes_.size());
    for (int c = 0; c < Pq().PQnfields(described.Handle); ++c) {
        ColumnOf column;
        column.Type = Pq().PQftype(described.Handle, c);
        column.As = ReadFor(column.Type);
        column.Info.Name = Pq().PQfname(described.Handle, c);
        column.Info.DeclaredType = DeclaredTypeOf(column.Type, Pq().PQfmod(described.Handle, c));
        // The column number is 0 for a computed value such as count(*), which then has no origin
        // table.
        if (Pq().PQftablecol(described.Handle, c) > 0) column.Info.OriginTable = owner_.TableOf(conn_, Pq().PQftable(described.Handle, c));
        columns_.push_back(std::move(column));
    }
}

PgStatement::~PgStatement() {
    // Closes the cursor before the statement is dropped. The outcome of DEALLOCATE is ignored:
    // after a reconnect the name is already gone, and a destructor has nobody to tell.
    Reset();
    if (!name_.empty() && Pq().PQstatus(conn_) == CONNECTION_OK)
        Result(Pq().PQexec(conn_, ("DEALLOCATE " + name_).c_str()));
}

TColumnInfo PgStatement::Column(int column) const {
    TColumnInfo info = columns_.at(column).Info;
    // Looked up when asked and not at preparation, as the first question about a table costs
    // several catalogue queries. The name is the one in the result, so a renamed column is not
    // found in its table and reads as not required.
    if (!info.OriginTable.empty()) info.Required = owner_.Required(info.OriginTable, info.Name);
    return info;
}

void PgStatement::Spell(const String& statement) {
    // Names are corrected first and markers numbered in the outcome. Each step keeps its own
    // shifts, and Fail undoes them in the opposite order to point into the caller's text.
    names_ = owner_.ProperNames(conn_, statement);
    const TPositionalSql numbered = NumberedParams(names_.Text);
    sent_ = numbered.Text;
    numbered_ = {numbered.Text, numbered.Shifts};
    markers_ = numbered.Markers;
}

void PgStatement::Fail(const PGresult* result, const String& failedOn, int lead) const {
    // Comes before the throw, so that a lost shared session is known and the next Prepare
    // reconnects.
    owner_.Failed(conn_, result);
    throw PostgresError(
        result, Pq().PQerrorMessage(conn_), failedOn, text_,
        [&](int offset) {
            // Back past the lead, the numbered markers and the names spelt anew.
            return offset < 0 ? offset : names_.OriginalOffset(numbered_.OriginalOffset(offset - lead));
        },
        owner_.Named(), [this](const String& table, const String& column) { return owner_.InPrimaryKey(table, column); });
}

void PgStatement::Bind(int index, const Variant& value) {
    // Markers count from 1 and the vectors from 0; an index out of range throws from at().
    ParamValue& param = params_.at(index - 1);
    const Oid type = paramTypes_.at(index - 1);
    // Starting afresh drops the earlier value, so binding null needs nothing more.
    param = ParamValue{};
    switch (value.kind()) {
        case Variant::Kind::Null: return;
        case Variant::Kind::Integer: param.Data = std::to_string(value.Int()); break;
        case Variant::Kind::Float: {
            // In an integer parameter 1e17 is sent as 100000000000000000, because %.17g would
            // write 1e+17, which the server does not read as an integer. A value such as 2.5 goes
            // out as it is and is left to the server to refuse. Seventeen digits bring a double
            // back unchanged.
            const double v = value.Float();
            // A whole number goes into an integer parameter as one.
            param.Data = IsIntegerType(type) && v == static_cast<double>(static_cast<long long>(v))
                             ? std::to_string(static_cast<long long>(v))
                             : Format("%.17g", v);
            break;
        }
        case Variant::Kind::Text: param.Data = value.Text(); break;
        case Variant::Kind::Bytes: param.Data.assign(value.Bytes().begin(), value.Bytes().end()); break;
    }
    param.Null = false;
    // The parameter's type decides, not the value's kind: text bound to a bytea parameter is also
    // sent as raw bytes.
    param.Binary = type == kBytea;
}

void PgStatement::Execute() {
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const ParamValue& p : params_) {
        // These point into params_, which must stay untouched until the call returns. A null
        // pointer sends NULL; the length matters for binary values, while text ends at its zero
        // byte.
        values.push_back(p.Null ? nullptr : p.Data.data());
        lengths.push_back(static_cast<int>(p.Data.size()));
        formats.push_back(p.Binary ? 1 : 0);
    }
    const int count = static_cast<int>(params_.size());
    // A cursor declared this way lives only inside a transaction, which a snapshot has and a
    // statement on the shared session need not have. It brings a large table in blocks; the other
    // way holds the whole result in memory.
    if (inSnapshot_ && readsOnly_ && !columns_.empty()) {
        // The name is kept over a Reset, as CLOSE frees it for the next run.
        if (cursor_.empty()) cursor_ = owner_.NextName("dl_c");
        // For a cursor dl_c5 the words before the statement take 35 bytes, so offset 42 in this
        // text is offset 7 in sent_.
        const String declare = "DECLARE " + cursor_ + " NO SCROLL CURSOR FOR " + sent_;
        Result declared(Pq().PQexecParams(conn_, declare.c_str(), count, paramTypes_.data(), values.data(), lengths.data(),
                                     formats.data(), 0));
        // Positions refer to the statement, not to what declares its cursor.
        if (!declared.Ok()) Fail(declared.Handle, declare, static_cast<int>(declare.size() - sent_.size()));
        // Set before the first Fetch, so that Reset closes the cursor even when that fetch fails.
        cursorOpen_ = true;
        executed_ = true;
        Fetch();
        return;
    }
    rows_ = Result(Pq().PQexecPrepared(conn_, name_.c_str(), count, values.data(), lengths.data(), formats.data(), 0));
    if (!rows_.Ok()) Fail(rows_.Handle, sent_);
    executed_ = true;
    row_ = -1;
    // row_ is still -1, and Value then reads row 0, so Ran gets the first returned value, the new
    // row's id after an INSERT. Statements in a snapshot do not touch the shared counters or the
    // catalogue.
    if (!inSnapshot_)
        owner_.Ran(FirstWord(sent_), rows_.Handle, rows_.Rows() > 0 && !columns_.empty() ? Value(0) : Variant());
}

void PgStatement::Fetch() {
    rows_ = Result(Pq().PQexec(conn_, Format("FETCH FORWARD %d FROM %s", kFetchRows, cursor_.c_str()).c_str()));
    if (!rows_.Ok()) Fail(rows_.Handle, sent_);
    row_ = -1;
}

bool PgStatement::Step() {
    if (!executed_) Execute();
    if (columns_.empty()) return false;
    if (row_ + 1 < rows_.Rows()) {
        ++row_;
        return true;
    }
    // A block with fewer rows than asked for is the last. 600 rows come as 256, 256 and 88 and end
    // without another request; 512 rows fill two blocks, so a third, empty one shows the end.
    if (!cursorOpen_ || rows_.Rows() < kFetchRows) return false;
    Fetch();
    if (rows_.Rows() == 0) return false;
    row_ = 0;
    return true;
}

Variant PgStatement::Value(int column) const {
    // Before the first Step this reads row 0, which Execute relies on. The caller must know that
    // the row exists.
    const int row = row_ < 0 ? 0 : row_;
    if (rows_.Null(row, column)) return Variant();
    const char* text = Pq().PQgetvalue(rows_.Handle, row, column);
    switch (columns_.at(column).As) {
        case Read::Integer: return Variant(std::strtoll(text, nullptr, 10));
        case Read::Boolean: return Variant(static_cast<long long>(text[0] == 't'));
        case Read::Float: return Variant(std::strtod(text, nullptr));
        case Read::Bytes: {
            size_t length = 0;
            // A bytea arrives as escaped text. libpq allocates the decoded bytes, so they are
            // copied and then given back through its own PQfreemem.
            unsigned char* bytes = Pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
            TBytes value(bytes, bytes + length);
            Pq().PQfreemem(bytes);
            return Variant(std::move(value));
        }
        case Read::Text: break;
    }
    return Variant(String(text, static_cast<size_t>(Pq().PQgetlength(rows_.Handle, row, column))));
}

void PgStatement::AppendRow(RowCache& cache) const {
    // Call this only after a Step that returned true: row_ is used as it stands, without the
    // fallback to row 0 that Value has.
    cache.BeginRow();
    for (int c = 0; c < ColumnCount(); ++c) {
        if (columns_[c].As == Read::Text && !rows_.Null(row_, c)) {
            // Straight from the result, the commonest value.
            cache.AddText(Pq().PQgetvalue(rows_.Handle, row_, c), static_cast<size_t>(Pq().PQgetlength(rows_.Handle, row_, c)));
            continue;
        }
        cache.AddValue(Value(c));
    }
    cache.EndRow();
}

void PgStatement::Reset() {
    // The prepared statement and the bound values stay, so the next Step runs it again with the
    // same parameters unless they are bound anew.
    rows_ = Result();
    row_ = -1;
    executed_ = false;
    // A session that is gone has taken its cursor with it, so nothing is sent then.
    if (cursorOpen_ && Pq().PQstatus(conn_) == CONNECTION_OK) Result(Pq().PQexec(conn_, ("CLOSE " + cursor_).c_str()));
    cursorOpen_ = false;
}
}  // namespace

bool IsServerConnection(const String& target) {
    if (target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0) return true;
    // libpq's pairs: a keyword, then "=".
    size_t at = 0;
    while (at < target.size() && (std::islower(static_cast<unsigned char>(target[at])) || target[at] == '_')) ++at;
    while (at < target.size() && target[at] == ' ') ++at;
    // "host=db dbname=shop" passes, as a lower-case keyword stands before the "=". "DSN=Paradox
    // Database" stops at its capital D and "/data/shop.db" at its slash, so both leave at = 0 and
    // are refused.
    return at > 0 && at < target.size() && target[at] == '=';
}

void RefusePassword(const String& connection, const String& alias) {
    char* error = nullptr;
    // Reads the URL and the pair form alike without connecting. The error text and the options
    // both belong to libpq and are given back by separate calls.
    PQconninfoOption* options = Pq().PQconninfoParse(connection.c_str(), &error);
    if (!options) {
        String words = error ? error : "out of memory";
        Pq().PQfreemem(error);
        while (!words.empty() && words.back() == '\n') words.pop_back();
        throw EDBEngineError({EngineMessage(ecCannotOpen, alias), NativeMessage(0, words)});
    }
    bool password = false;
    // The list ends with an entry whose keyword is null. An empty password counts as none.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        password = password || (String(o->keyword) == "password" && o->val && *o->val);
    // Freed before the throw below, which would otherwise leave the list allocated.
    Pq().PQconninfoFree(options);
    if (password) ThrowEngineError(ecPasswordInAlias, alias);
}

std::unique_ptr<DriverConnection> OpenPostgresDatabase(const String& connection, const String& alias) {
    // The check comes before anything is connected, and before the connection text becomes part of
    // the name that engine errors show.
    RefusePassword(connection, alias.empty() ? String("?") : alias);
    return std::make_unique<PgConnection>(connection, alias.empty() ? connection : connection + " (" + alias + ")");
}
