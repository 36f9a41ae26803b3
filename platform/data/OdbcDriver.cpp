/*
 * Runs SQL against SQLite databases through ODBC. A connection prepares statements; a statement
 * gives the driver positional parameters, executes at its first Step and hands out the current row
 * through Value or AppendRow. Rows come from a bound block where every column has a bounded width,
 * else one at a time, and a statement changes over in mid-result when a text does not fit.
 * Snapshots borrow a separate reader from the connection and give it back. Statements and
 * snapshots hold references to their connection, so it must outlive them.
 */
#include "platform/data/OdbcDriver.h"

#include <sql.h>
#include <sqlext.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/data/CaseFold.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/FieldKind.h"
#include "platform/data/OdbcFiles.h"
#include "platform/data/SqlText.h"
#include "platform/data/SqliteCatalog.h"
#include "platform/data/SqliteMessages.h"
#include "platform/data/SqliteProcess.h"

namespace {
// Rows asked of the driver at once where every column has a bounded width.
constexpr SQLULEN kFetchRows = 256;
// Readers kept open for later snapshots, as on the direct route.
constexpr size_t kIdleReaders = 2;

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The driver's words without the managers' and drivers' bracketed names.
String Words(const String& text) {
    // "[A][B]no such table: t (1)" becomes "no such table: t". A bracket that is never closed ends
    // the skipping and stays in the text.
    size_t at = 0;
    while (at < text.size() && text[at] == '[') {
        const auto close = text.find(']', at);
        if (close == String::npos) break;
        at = close + 1;
    }
    String words = text.substr(at);
    // The SQLite ODBC driver ends its words with SQLite's result code: "(19)".
    if (const auto open = words.rfind(" ("); open != String::npos && words.back() == ')') words.erase(open);
    return words;
}

// Every diagnostic record of a handle, in order.
std::vector<TDBError> Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::vector<TDBError> records;
    // Records count from 1, and asking for one past the last fails, which ends the loop. A message
    // cut to the buffer still counts as success and is kept.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLSMALLINT length = 0;
        if (!Succeeded(SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &length))) break;
        TDBError record = NativeMessage(static_cast<int>(native), Format("[%s] %s", state, text));
        record.SqlState = reinterpret_cast<const char*>(state);
        records.push_back(std::move(record));
    }
    return records;
}

// Drops the "[state] " that Diagnostics puts before the text, by cutting after the first space,
// and then the bracketed names. Without records the result is empty.
String FirstWords(const std::vector<TDBError>& records) {
    return records.empty() ? String() : Words(records.front().Message.substr(records.front().Message.find(' ') + 1));
}

std::optional<String> Attribute(const String& attributes, const char* key) {
    return TConnectionString(attributes).Value(key);
}

// What is missing when a connection fails: the data source, the driver's file
// or the database file, each named; else the data source that would not open.
TDBError MissingPart(const String& attributes) {
    const auto dataSource = Attribute(attributes, "DSN");
    auto driver = Attribute(attributes, "DRIVER");
    // A DRIVER given in the attributes takes precedence; only without one is the data source asked
    // for its driver, and a data source that has none is reported as unknown.
    if (dataSource && !driver) {
        driver = DataSourceSetting(*dataSource, "Driver");
        if (!driver) return EngineMessage(ecUnknownDataSource, *dataSource + " (" + OdbcIniPath() + ")");
    }
    if (driver) {
        // The driver may be a registered name, resolved to its file here, or a file itself. Only a
        // value with a slash is a path that can be tested; a bare library name passes on to the
        // next check.
        const String file = DriverSetting(*driver, "Driver").value_or(*driver);
        if (file.find('/') != String::npos && !std::filesystem::exists(file))
            return EngineMessage(ecMissingDriver, file);
    }
    auto database = Attribute(attributes, "Database");
    if (!database && dataSource) database = DataSourceSetting(*dataSource, "Database");
    if (database && !std::filesystem::is_regular_file(*database))
        return EngineMessage(ecMissingDatabase, *database + (dataSource ? " (" + *dataSource + ")" : String()));
    return EngineMessage(ecCannotOpen, dataSource ? *dataSource : attributes);
}

SQLHDBC Connect(SQLHENV environment, const String& attributes) {
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_DBC, environment, &dbc);
    // The SQLite ODBC driver would otherwise create a missing database file, empty.
    const String complete = attributes + (attributes.empty() || attributes.back() == ';' ? "" : ";") + "NoCreat=1;";
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc =
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(complete.c_str())), SQL_NTS, out,
                         sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    if (!Succeeded(rc)) {
        // The engine's finding comes first, the driver's records after it. They must be read
        // before the handle is freed, as they belong to it.
        std::vector<TDBError> errors{MissingPart(attributes)};
        for (TDBError& record : Diagnostics(SQL_HANDLE_DBC, dbc)) errors.push_back(std::move(record));
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        throw EDBEngineError(std::move(errors));
    }
    return dbc;
}

class OdbcConnection;

// How a column's values are read: its kind, and where a block of them lands.
struct ColumnSlot {
    TColumnInfo Info;
    enum class Read { Integer, Float, Text, Bytes } As = Read::Text;
    SQLLEN Width = 0;  // bytes per value in a block; 0 when read one by one
    // No declared type (an expression, a pragma): the driver hands its values
    // over as text, and a text that is a number is taken as that number.
    bool Untyped = false;
    // Width bytes for each row of a block, and beside them each value's length or SQL_NULL_DATA.
    // BindBlock gives the driver the addresses of both, so neither may be resized while the
    // columns are bound.
    std::vector<char> Values;
    std::vector<SQLLEN> Lengths;
};

// The kind from the declared type decides; the driver's own type is consulted only when that kind
// is unknown. Dates are read as text.
ColumnSlot::Read ReadFor(const TFieldKind& kind, SQLLEN conciseType) {
    switch (kind.Type) {
        case ftInteger: return ColumnSlot::Read::Integer;
        case ftFloat:
        case ftCurrency: return ColumnSlot::Read::Float;
        case ftTypedBinary: return ColumnSlot::Read::Bytes;
        case ftString:
        case ftDate:
        case ftDateTime: return ColumnSlot::Read::Text;
        case ftUnknown: break;
    }
    switch (conciseType) {
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_BIT: return ColumnSlot::Read::Integer;
        case SQL_DOUBLE:
        case SQL_FLOAT:
        case SQL_REAL: return ColumnSlot::Read::Float;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY: return ColumnSlot::Read::Bytes;
        default: return ColumnSlot::Read::Text;
    }
}

// Bytes one value of a bounded kind takes in a block; 0 for a kind without a bound.
SQLLEN BlockWidth(const TFieldKind& kind, ColumnSlot::Read read) {
    switch (read) {
        case ColumnSlot::Read::Integer: return sizeof(int64_t);
        case ColumnSlot::Read::Float: return sizeof(double);
        case ColumnSlot::Read::Bytes: return 0;
        case ColumnSlot::Read::Text: break;
    }
    // A string of Size 20 takes 20 * 4 + 1 = 81 bytes, so its column needs 81 * 256 = 20736 for a
    // block.
    if (kind.Type == ftString && kind.Size > 0) return kind.Size * 4 + 1;  // UTF-8, and the terminator
    if (kind.Type == ftDate || kind.Type == ftDateTime) return 40;
    return 0;
}

SQLSMALLINT CTypeOf(ColumnSlot::Read read) {
    switch (read) {
        case ColumnSlot::Read::Integer: return SQL_C_SBIGINT;
        case ColumnSlot::Read::Float: return SQL_C_DOUBLE;
        case ColumnSlot::Read::Bytes: return SQL_C_BINARY;
        case ColumnSlot::Read::Text: break;
    }
    return SQL_C_CHAR;
}

// An untyped value as SQLite would have handed it over: a whole number, a
// real number, or the text.
Variant NumberOrText(const String& text) {
    // strtoll would stop at the end of an empty text and make it 0, hence this test. "42" becomes
    // a whole number, "2.50" and "1E3" real ones, and "12abc" stays text. So does "inf": strtod
    // reads it, but it has neither a point nor an exponent.
    if (text.empty()) return Variant(text);
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(text.c_str(), &end, 10);
    if (*end == '\0' && errno == 0) return Variant(whole);
    const double real = std::strtod(text.c_str(), &end);
    if (*end == '\0' && errno == 0 && text.find_first_of("eE.") != String::npos) return Variant(real);
    return Variant(text);
}

// A parameter's value where the driver reads it when the statement runs.
struct ParamBuffer {
    int64_t Integer = 0;
    double Float = 0;
    String Bytes;
    SQLLEN Length = 0;
};

// A prepared statement and its current row. Parameters are bound before the first Step, which
// executes; Value and AppendRow are valid only after a Step that returned true; Reset is needed
// before the statement can run again. With inBlocks_ set the row lies in the column slots at row_,
// otherwise in row1_.
class OdbcStatement final : public DriverStatement {
public:
    OdbcStatement(OdbcConnection& owner, SQLHDBC dbc, const String& sql);
    ~OdbcStatement() override { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }

    const String& Text() const override { return text_; }
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    TColumnInfo Column(int column) const override;
    int ParamCount() const override { return static_cast<int>(markers_.size()); }
    // Parameters count from 1 and columns from 0, here and in Bind and Value.
    String ParamName(int index) const override { return markers_.at(index - 1); }
    void Bind(int index, const Variant& value) override;
    bool Step() override;
    void AppendRow(RowCache& cache) const override;
    Variant Value(int column) const override;
    void Reset() override;
    bool ReadsOnly() const override;
    // A block shorter than asked for is the last.
    bool RestFetched() const override { return inBlocks_ && fetched_ > 0 && fetched_ < kFetchRows; }

private:
    [[noreturn]] void Fail() const;
    void Check(SQLRETURN rc) const {
        // SQL_NO_DATA is no failure: ODBC 3 also returns it when an update or delete touches no
        // row. Callers that fetch test for it themselves.
        if (!Succeeded(rc) && rc != SQL_NO_DATA) Fail();
    }
    void Execute();
    void BindBlock();
    // A text longer than its block width: the rest is read one row at a time.
    bool Truncated() const;
    void ReadOneByOne();
    void ReadRow();
    Variant Held(int column) const;

    OdbcConnection& owner_;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    String text_;
    std::vector<String> markers_;
    std::vector<ParamBuffer> params_;
    std::vector<ColumnSlot> columns_;
    // Can turn from true to false when a text does not fit its block, and then stays false,
    // through Reset as well.
    bool inBlocks_ = false;
    bool executed_ = false;
    SQLULEN fetched_ = 0;  // rows of the last block
    SQLULEN row_ = 0;      // the current row within it
    size_t delivered_ = 0; // rows Step returned since the last reset
    std::vector<Variant> row1_;  // the current row when read one by one
};

class OdbcSnapshot;

// Owns the ODBC environment, the main connection and the idle readers. Ordinary statements run on
// the main connection, those of a snapshot on its reader, but table descriptions are always read
// on the main one and shared by both.
class OdbcConnection final : public DriverConnection {
public:
    explicit OdbcConnection(String attributes) : attributes_(std::move(attributes)) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_);
        SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        // The destructor does not run when a constructor throws, so the environment is freed here.
        try {
            dbc_ = Connect(environment_, attributes_);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_ENV, environment_);
            throw;
        }
        path_ = Attribute(attributes_, "DSN").value_or(attributes_);
        // Only with a write-ahead log can a reader keep its state while another connection
        // commits. The mode is asked once, and BeginSnapshot depends on the answer.
        auto mode = Prepare("PRAGMA journal_mode");
        wal_ = mode->Step() && SameTextFolded(mode->Value(0).Text(), "wal");
    }
    ~OdbcConnection() override {
        // ODBC frees an environment only after its connections are gone. Readers lent to snapshots
        // are not in this list, so snapshots must end before the connection does.
        for (SQLHDBC reader : idleReaders_) Disconnect(reader);
        Disconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    }

    const String& Path() const override { return path_; }
    bool ReadOnly() const override {
        // The preset value stands if the driver does not answer, so the connection then counts as
        // writable.
        SQLUINTEGER mode = SQL_MODE_READ_WRITE;
        SQLGetConnectAttr(dbc_, SQL_ATTR_ACCESS_MODE, &mode, 0, nullptr);
        return mode == SQL_MODE_READ_ONLY;
    }

    std::unique_ptr<DriverStatement> Prepare(const String& sql) override { return PrepareOn(dbc_, sql); }
    // The driver's SQLite has no function of ours: the folding is spelled out.
    String FoldCaseExpression(const String& expression) const override { return FoldCaseSql(expression); }
    // Statements of the main connection and of snapshots both pass through here, so both get the
    // same refusal of a second statement, with its position in the text.
    std::unique_ptr<DriverStatement> PrepareOn(SQLHDBC dbc, const String& sql) {
        if (const auto second = SecondStatementAt(sql))
            throw EDBEngineError({EngineMessage(ecMultipleStatements),
                                  NativeMessage(0, "a second statement follows the first"),
                                  PositionMessage(sql, static_cast<int>(*second))});
        // The SQLite ODBC driver refuses even a comment after the semicolon.
        return std::make_unique<OdbcStatement>(*this, dbc, FirstStatement(sql));
    }

    std::vector<String> TableNames() override { return SqliteTableNames(*this); }
    std::optional<TTableSchema> Describe(const String& table) override {
        if (const auto known = schemas_.find(FoldCase(table)); known != schemas_.end()) return known->second;
        // Reading the catalogue prepares statements, whose constructor asks DeclaredType, which
        // would call Describe again without end. The flag makes DeclaredType answer with nothing
        // meanwhile, and must be cleared on a throw too, or later statements would go without
        // declared types.
        describing_ = true;
        std::optional<TTableSchema> schema;
        try {
            schema = DescribeSqliteTable(*this, table);
        } catch (...) {
            describing_ = false;
            throw;
        }
        describing_ = false;
        // Kept under the case-folded name, so "Orders" and "ORDERS" share an entry. A table that
        // was not found is not remembered and is looked up again next time.
        if (schema) schemas_[FoldCase(table)] = *schema;
        return schema;
    }
    // SQLite keeps this value and the count of changes for each connection, so both are asked on
    // the main one.
    int64_t LastInsertRowId() override { return Single("SELECT last_insert_rowid()"); }
    int64_t TotalChanges() override { return Single("SELECT total_changes()"); }
    std::unique_ptr<DriverSnapshot> BeginSnapshot() override;

    // A reader for a snapshot, its transaction not yet begun.
    SQLHDBC TakeReader() {
        if (!idleReaders_.empty()) {
            SQLHDBC reader = idleReaders_.back();
            idleReaders_.pop_back();
            return reader;
        }
        SQLHDBC reader = Connect(environment_, attributes_);
        // Done once for each reader: one taken from the idle list already has autocommit off.
        SQLSetConnectAttr(reader, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        return reader;
    }
    void GiveBack(SQLHDBC reader) {
        // The rollback ends the read transaction, without which the next snapshot would still see
        // the old state and the log could not be fully reset. A reader that cannot roll back, or
        // that comes when two are already idle, is closed.
        if (Succeeded(SQLEndTran(SQL_HANDLE_DBC, reader, SQL_ROLLBACK)) && idleReaders_.size() < kIdleReaders)
            idleReaders_.push_back(reader);
        else Disconnect(reader);
    }

    // Whether "table.column" is part of its table's primary key.
    bool InPrimaryKey(const String& qualified) {
        // Split at the last dot: "Orders.OrderNo" looks for column OrderNo in table Orders. A name
        // without a dot, an unknown table and an unknown column all count as outside the key.
        const auto dot = qualified.rfind('.');
        if (dot == String::npos) return false;
        const auto schema = Describe(qualified.substr(0, dot));
        if (!schema) return false;
        for (const TTableColumn& c : schema->Columns)
            if (SameTextFolded(c.Name, qualified.substr(dot + 1))) return c.PrimaryKeyPosition > 0;
        return false;
    }
    // Nothing while the catalogue itself is read, whose statements name its tables.
    std::optional<String> DeclaredType(const String& table, const String& column) {
        if (describing_) return std::nullopt;
        const auto schema = Describe(table);
        if (!schema) return std::nullopt;
        for (const TTableColumn& c : schema->Columns)
            if (SameTextFolded(c.Name, column)) return c.DeclaredType;
        return std::nullopt;
    }
    // Whether a column of a table must have a value (the driver reports every column nullable).
    bool Required(const String& table, const String& column) {
        const auto schema = Describe(table);
        if (!schema) return false;
        for (const TTableColumn& c : schema->Columns)
            if (SameTextFolded(c.Name, column)) return c.Required();
        return false;
    }

private:
    static void Disconnect(SQLHDBC dbc) {
        // A connection handle can be freed only after it is disconnected.
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    int64_t Single(const char* sql) {
        auto statement = Prepare(sql);
        return statement->Step() ? statement->Value(0).Int() : 0;
    }

    String attributes_;
    String path_;
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool wal_ = false;
    bool describing_ = false;
    std::vector<SQLHDBC> idleReaders_;
    std::map<String, TTableSchema> schemas_;
};

// A read transaction on a connection of its own: the SQLite ODBC driver
// begins it at the first statement, as autocommit is off.
class OdbcSnapshot final : public DriverSnapshot {
public:
    explicit OdbcSnapshot(OdbcConnection& owner) : owner_(owner), reader_(owner.TakeReader()) {
        // The state is taken now, and with it the definitions of that state:
        // a reader kept idle may still know older ones, which a statement
        // prepared before its first read would describe.
        try {
            // The temporary statement is gone at the end of this line, but the transaction it
            // began stays open until the reader is given back.
            owner_.PrepareOn(reader_, "SELECT 1 FROM sqlite_schema LIMIT 1")->Step();
        } catch (...) {
            // No destructor follows a throwing constructor, so the reader would otherwise be lost.
            owner_.GiveBack(reader_);
            throw;
        }
    }
    // Statements prepared on the snapshot must be destroyed first, as the reader may be
    // disconnected or lent out again here.
    ~OdbcSnapshot() override { owner_.GiveBack(reader_); }
    std::unique_ptr<DriverStatement> Prepare(const String& sql) override { return owner_.PrepareOn(reader_, sql); }

private:
    OdbcConnection& owner_;
    SQLHDBC reader_;
};

std::unique_ptr<DriverSnapshot> OdbcConnection::BeginSnapshot() {
    // Without a write-ahead log there is no snapshot; callers must be ready for null.
    if (!wal_) return nullptr;
    return std::make_unique<OdbcSnapshot>(*this);
}

OdbcStatement::OdbcStatement(OdbcConnection& owner, SQLHDBC dbc, const String& sql) : owner_(owner), text_(sql) {
    // The driver gets the text with positional markers, while text_ keeps the original for Text
    // and ReadsOnly.
    const TPositionalSql positional = PositionalParams(sql);
    markers_ = positional.Markers;
    // Sized once: Bind gives the driver addresses inside these buffers, so the vector must not
    // grow afterwards.
    params_.resize(markers_.size());
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_);
    Check(SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(positional.Text.c_str())), SQL_NTS));
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(stmt_, &count));
    for (SQLUSMALLINT c = 1; c <= count; ++c) {
        ColumnSlot slot;
        SQLCHAR name[256] = {}, type[128] = {}, table[256] = {};
        SQLSMALLINT length = 0;
        SQLLEN concise = 0;
        // These calls are not checked. The buffers start zeroed, so an attribute the driver does
        // not supply reads as empty.
        SQLColAttribute(stmt_, c, SQL_DESC_NAME, name, sizeof name, &length, nullptr);
        SQLColAttribute(stmt_, c, SQL_DESC_TYPE_NAME, type, sizeof type, &length, nullptr);
        SQLColAttribute(stmt_, c, SQL_DESC_BASE_TABLE_NAME, table, sizeof table, &length, nullptr);
        SQLColAttribute(stmt_, c, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &concise);
        slot.Info.Name = reinterpret_cast<const char*>(name);
        slot.Info.DeclaredType = reinterpret_cast<const char*>(type);
        slot.Info.OriginTable = reinterpret_cast<const char*>(table);
        // The driver names a text column "varchar" without its length: the table's declaration has it.
        if (!slot.Info.OriginTable.empty())
            if (const auto declared = owner_.DeclaredType(slot.Info.OriginTable, slot.Info.Name))
                slot.Info.DeclaredType = *declared;
        const TFieldKind kind = KindFromDeclaredType(slot.Info.DeclaredType);
        slot.As = ReadFor(kind, concise);
        // An expression reported as text has no origin table and counts as untyped, so its "42"
        // comes out as the number 42. This must be known before Width is set, as an untyped column
        // gets width 0.
        slot.Untyped = slot.As == ColumnSlot::Read::Text && (kind.Type == ftUnknown || slot.Info.OriginTable.empty());
        slot.Width = slot.Untyped ? 0 : BlockWidth(kind, slot.As);
        columns_.push_back(std::move(slot));
    }
    // One column without a bounded width is enough to read the whole statement row by row. So is
    // having no columns at all, as with an update.
    inBlocks_ = !columns_.empty();
    for (const ColumnSlot& slot : columns_) inBlocks_ = inBlocks_ && slot.Width > 0;
    if (inBlocks_) BindBlock();
}

void OdbcStatement::BindBlock() {
    Check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
    Check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kFetchRows), 0));
    // The driver writes the number of rows here at every fetch, so the statement must stay at its
    // address.
    Check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0));
    for (size_t c = 0; c < columns_.size(); ++c) {
        ColumnSlot& slot = columns_[c];
        // Filled before SQLBindCol, which stores the addresses. The driver steps Width bytes from
        // one row to the next, the same stride that Held and AppendRow use.
        slot.Values.assign(static_cast<size_t>(slot.Width) * kFetchRows, 0);
        slot.Lengths.assign(kFetchRows, 0);
        Check(SQLBindCol(stmt_, static_cast<SQLUSMALLINT>(c + 1), CTypeOf(slot.As), slot.Values.data(), slot.Width,
                         slot.Lengths.data()));
    }
}

TColumnInfo OdbcStatement::Column(int column) const {
    TColumnInfo info = columns_.at(column).Info;
    if (!info.OriginTable.empty()) info.Required = owner_.Required(info.OriginTable, info.Name);
    return info;
}

void OdbcStatement::Fail() const {
    std::vector<TDBError> records = Diagnostics(SQL_HANDLE_STMT, stmt_);
    const auto inPrimaryKey = [this](const String& column) { return owner_.InPrimaryKey(column); };
    // The message made from the first record's words heads the list, and the driver's records
    // follow in order. The callback may read the table's description, which runs other statements
    // on the main connection.
    std::vector<TDBError> errors{SqliteEngineMessage(0, FirstWords(records), owner_.Path(), inPrimaryKey)};
    for (TDBError& record : records) errors.push_back(std::move(record));
    throw EDBEngineError(std::move(errors));
}

// Copies the value into the parameter's own buffer, because SQLBindParameter only notes addresses
// and the driver reads them at SQLExecute. Length has to stay valid as long: SQL_NULL_DATA there
// is what makes the parameter null, while for numbers it is merely 0.
void OdbcStatement::Bind(int index, const Variant& value) {
    ParamBuffer& buffer = params_.at(index - 1);
    SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR;
    SQLPOINTER data = nullptr;
    SQLLEN size = 0;
    switch (value.kind()) {
        case Variant::Kind::Null: buffer.Length = SQL_NULL_DATA; break;
        case Variant::Kind::Integer:
            buffer.Integer = value.Int();
            cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT, data = &buffer.Integer, buffer.Length = 0;
            break;
        case Variant::Kind::Float:
            buffer.Float = value.Float();
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, data = &buffer.Float, buffer.Length = 0;
            break;
        case Variant::Kind::Text:
        case Variant::Kind::Bytes:
            if (value.kind() == Variant::Kind::Text) buffer.Bytes = value.Text();
            else buffer.Bytes.assign(value.Bytes().begin(), value.Bytes().end());
            if (value.kind() == Variant::Kind::Bytes) cType = SQL_C_BINARY, sqlType = SQL_LONGVARBINARY;
            // Taken after the assignment above, which may move the string's storage.
            data = buffer.Bytes.data(), size = static_cast<SQLLEN>(buffer.Bytes.size());
            buffer.Length = size;
            break;
    }
    // An empty text or blob is declared with a column size of 1, while its Length stays 0, so the
    // value still arrives empty.
    Check(SQLBindParameter(stmt_, static_cast<SQLUSMALLINT>(index), SQL_PARAM_INPUT, cType, sqlType,
                           static_cast<SQLULEN>(size > 0 ? size : 1), 0, data, size, &buffer.Length));
}

void OdbcStatement::Execute() {
    Check(SQLExecute(stmt_));
    // Set only after success: if the execution throws, the next Step tries again.
    executed_ = true;
    // With both at 0 the test in Step, ++row_ >= fetched_, holds at once, and the first block is
    // fetched.
    fetched_ = row_ = 0;
}

bool OdbcStatement::Truncated() const {
    // The length is that of the whole value, even when only part of it fitted. A width of 81 holds
    // 80 bytes and the terminator, so 80 fits and 81 was cut. A null has a negative length and
    // passes.
    for (const ColumnSlot& slot : columns_)
        if (slot.As == ColumnSlot::Read::Text && slot.Lengths[row_] >= slot.Width) return true;
    return false;
}

void OdbcStatement::ReadOneByOne() {
    // Runs the statement again and skips the rows already handed out. If row 300 does not fit, 299
    // were delivered and 299 are skipped, so the caller's next fetch reads row 300. This relies on
    // the second run giving the same rows in the same order.
    const size_t reached = delivered_;
    // The cursor is closed before the row array size changes, and the columns are unbound so that
    // ReadRow can fetch them with SQLGetData. Neither call touches the bound parameters, which the
    // second run needs.
    SQLFreeStmt(stmt_, SQL_CLOSE);
    SQLFreeStmt(stmt_, SQL_UNBIND);
    Check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0));
    inBlocks_ = false;
    Execute();
    for (size_t i = 0; i < reached; ++i) Check(SQLFetch(stmt_));
}

bool OdbcStatement::Step() {
    if (!executed_) Execute();
    // A statement without result columns has done its work in Execute. Further calls do nothing
    // until Reset.
    if (columns_.empty()) return false;
    if (inBlocks_) {
        // After a full block row_ goes from 255 to 256, which reaches fetched_, and the next block
        // is read with row_ back at 0.
        if (++row_ >= fetched_) {
            const SQLRETURN rc = SQLFetch(stmt_);
            if (rc == SQL_NO_DATA) return false;
            Check(rc);
            row_ = 0;
            if (fetched_ == 0) return false;
        }
        if (!Truncated()) {
            ++delivered_;
            return true;
        }
        // Goes on to the single fetch below, which now reads the very row that did not fit.
        ReadOneByOne();
    }
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA) return false;
    Check(rc);
    ReadRow();
    ++delivered_;
    return true;
}

void OdbcStatement::ReadRow() {
    // Each value starts as null, so the cases below store something only when the column has a
    // value.
    row1_.assign(columns_.size(), Variant());
    for (size_t c = 0; c < columns_.size(); ++c) {
        const auto column = static_cast<SQLUSMALLINT>(c + 1);
        SQLLEN length = 0;
        switch (columns_[c].As) {
            case ColumnSlot::Read::Integer: {
                int64_t value = 0;
                Check(SQLGetData(stmt_, column, SQL_C_SBIGINT, &value, 0, &length));
                if (length != SQL_NULL_DATA) row1_[c] = Variant(static_cast<long long>(value));
                break;
            }
            case ColumnSlot::Read::Float: {
                double value = 0;
                Check(SQLGetData(stmt_, column, SQL_C_DOUBLE, &value, 0, &length));
                if (length != SQL_NULL_DATA) row1_[c] = Variant(value);
                break;
            }
            case ColumnSlot::Read::Text:
            case ColumnSlot::Read::Bytes: {
                // Read in parts until the driver says the value is whole.
                const bool text = columns_[c].As == ColumnSlot::Read::Text;
                String value;
                char part[8192];
                for (;;) {
                    const SQLRETURN rc =
                        SQLGetData(stmt_, column, text ? SQL_C_CHAR : SQL_C_BINARY, part, sizeof part, &length);
                    if (rc == SQL_NO_DATA) break;
                    Check(rc);
                    if (length == SQL_NULL_DATA) break;
                    // A text part ends with a terminator, so it brings at most 8191 bytes. The
                    // length is what was left before the call: a text of 10000 bytes gives 8191
                    // and then, with length 1809, the rest and SQL_SUCCESS.
                    const size_t room = text ? sizeof part - 1 : sizeof part;
                    const size_t got = length == SQL_NO_TOTAL || static_cast<size_t>(length) > room
                                           ? room
                                           : static_cast<size_t>(length);
                    value.append(part, got);
                    if (rc == SQL_SUCCESS) break;
                }
                // Leaves the switch with the value still null; an empty text goes on and is stored
                // as empty.
                if (length == SQL_NULL_DATA) break;
                if (columns_[c].Untyped) row1_[c] = NumberOrText(value);
                else row1_[c] = text ? Variant(value) : Variant(TBytes(value.begin(), value.end()));
                break;
            }
        }
    }
}

Variant OdbcStatement::Held(int column) const {
    const ColumnSlot& slot = columns_.at(column);
    if (slot.Lengths[row_] == SQL_NULL_DATA) return Variant();
    // With a width of 81, row 2 starts at byte 162. The numbers are copied out with memcpy because
    // the block is plain char storage.
    const char* at = slot.Values.data() + static_cast<size_t>(slot.Width) * row_;
    switch (slot.As) {
        case ColumnSlot::Read::Integer: {
            int64_t value;
            std::memcpy(&value, at, sizeof value);
            return Variant(static_cast<long long>(value));
        }
        case ColumnSlot::Read::Float: {
            double value;
            std::memcpy(&value, at, sizeof value);
            return Variant(value);
        }
        // Only text arrives here: a bytes column has width 0 and keeps its statement out of
        // blocks. Step has already ruled out a length beyond the width.
        default: return Variant(String(at, static_cast<size_t>(slot.Lengths[row_])));
    }
}

Variant OdbcStatement::Value(int column) const { return inBlocks_ ? Held(column) : row1_.at(column); }

// Hands the current row to the cache column by column, between BeginRow and EndRow. Text held in a
// block is passed by pointer and length, without a Variant in between; nulls, numbers and rows
// read one by one go through Value.
void OdbcStatement::AppendRow(RowCache& cache) const {
    cache.BeginRow();
    for (int c = 0; c < ColumnCount(); ++c) {
        const ColumnSlot& slot = columns_[c];
        if (inBlocks_ && slot.As == ColumnSlot::Read::Text && slot.Lengths[row_] != SQL_NULL_DATA) {
            // Straight from the block, the commonest value.
            cache.AddText(slot.Values.data() + static_cast<size_t>(slot.Width) * row_,
                          static_cast<size_t>(slot.Lengths[row_]));
            continue;
        }
        cache.AddValue(Value(c));
    }
    cache.EndRow();
}

void OdbcStatement::Reset() {
    // SQL_CLOSE drops the cursor, and is no error when none is open. The parameters stay bound, so
    // the next Step runs the statement again with the same values unless Bind replaces them.
    SQLFreeStmt(stmt_, SQL_CLOSE);
    executed_ = false;
    fetched_ = row_ = 0;
    delivered_ = 0;
}

bool OdbcStatement::ReadsOnly() const {
    const auto start = text_.find_first_not_of(" \t\r\n(");
    const String first = start == String::npos ? String() : text_.substr(start, 6);
    return SameTextFolded(first, "SELECT") || SameTextFolded(first.substr(0, 6), "VALUES");
}
}  // namespace

std::unique_ptr<DriverConnection> OpenOdbcDatabase(const String& attributes) {
    // Both calls come before the connection is made, as its constructor already loads the driver
    // and opens the database.
    UsePrivateOdbcFiles();
    ConfigureSqliteProcess();  // the driver runs on the same library
    return std::make_unique<OdbcConnection>(attributes);
}
