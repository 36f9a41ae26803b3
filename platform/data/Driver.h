#pragma once
// What the data sets need of a database driver: statements that step through
// rows, and a description of the tables. The SQLite driver speaks the C API;
// the ODBC driver reaches the same files through unixODBC; the PostgreSQL
// driver reaches a server through libpq. Every failure is
// an EDBEngineError.
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/RowCache.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/Variant.h"

// A primary key takes no empty value either, but leaving it empty is a key
// violation, so a key's columns are not required fields.
struct TColumnInfo {
    String Name;
    String DeclaredType;  // empty for an expression
    String OriginTable;   // empty for an expression
    bool Required = false;
};

struct TTableColumn {
    String Name;
    String DeclaredType;
    bool NotNull = false;
    int PrimaryKeyPosition = 0;  // 1, 2, ... within the primary key; 0 when not in it
    bool Required() const { return NotNull && PrimaryKeyPosition == 0; }
};

struct TIndexColumn {
    String Name;
    bool CaseInsensitive = false;
    bool Descending = false;
};

struct TIndexInfo {
    String Name;
    bool Unique = false;
    bool Primary = false;
    std::vector<TIndexColumn> Columns;
};

struct TTableSchema {
    String Name;  // as the database spells it
    std::vector<TTableColumn> Columns;
    std::vector<TIndexInfo> Indexes;
};

class DriverStatement {
public:
    virtual ~DriverStatement() = default;
    virtual const String& Text() const = 0;
    virtual int ColumnCount() const = 0;
    virtual TColumnInfo Column(int column) const = 0;
    // Parameters count from 1; a named one answers with its marker (":CustNo").
    virtual int ParamCount() const = 0;
    virtual String ParamName(int index) const = 0;
    virtual void Bind(int index, const Variant& value) = 0;
    // Moves to the next row; false at the end. A statement without a result
    // set runs to its end on the first call.
    virtual bool Step() = 0;
    virtual void AppendRow(RowCache& cache) const = 0;
    virtual Variant Value(int column) const = 0;
    // Back to before the first row; the bindings stay.
    virtual void Reset() = 0;
    // Whether the rows not yet stepped are all in memory already (a driver
    // that fetches in blocks has met the end): stepping them reads nothing more.
    virtual bool RestFetched() const { return false; }
    // Whether running it changes nothing in the database.
    virtual bool ReadsOnly() const = 0;
};

// One state of the database, read on a connection of its own: every statement
// prepared on it sees the database, its definitions included, as it was when
// the snapshot began (at the latest when the first of them read it), whatever
// others write meanwhile, and holds no writer up. Its statements go before it
// does.
class DriverSnapshot {
public:
    virtual ~DriverSnapshot() = default;
    virtual std::unique_ptr<DriverStatement> Prepare(const String& sql) = 0;
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;
    virtual const String& Path() const = 0;
    virtual bool ReadOnly() const = 0;
    // Prepares exactly one statement: text after it other than blanks,
    // comments and semicolons is refused.
    virtual std::unique_ptr<DriverStatement> Prepare(const String& sql) = 0;
    // An SQL expression giving the text `expression` folded as FoldCase does
    // (CaseFold.h), for comparisons without regard to case.
    virtual String FoldCaseExpression(const String& expression) const = 0;
    virtual std::vector<String> TableNames() = 0;
    // Nothing when there is no such table (the name is matched without regard to case).
    virtual std::optional<TTableSchema> Describe(const String& table) = 0;
    virtual int64_t LastInsertRowId() = 0;
    // Rows inserted, changed or deleted on the connection so far: the
    // difference around a statement is what it changed (0 for a table definition).
    virtual int64_t TotalChanges() = 0;
    // Null where the database cannot be read so (an SQLite file outside WAL
    // mode, whose readers lock writers out).
    virtual std::unique_ptr<DriverSnapshot> BeginSnapshot() = 0;
    // How the statements the data sets build are written for this engine.
    virtual const SqlDialect& Dialect() const { return SqliteDialect(); }
};
