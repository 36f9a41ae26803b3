#pragma once
// The parts of the statements the data sets build that differ between
// engines: how a row is named, how text is ordered without regard to case,
// how a date is compared, and how a new table declares its columns. The
// defaults are SQLite's, which the ODBC route reaches too.
#include "platform/data/FieldKind.h"
#include "platform/data/Variant.h"

class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    // An integer that names a row of a table for as long as the row is unchanged.
    virtual String RowId() const { return "rowid"; }
    // What orders rows that the index leaves equal.
    virtual String RowOrder() const { return "rowid"; }
    // A condition on one bound value, RowIdValue(id).
    virtual String RowIdIs() const { return "rowid = ?"; }
    virtual Variant RowIdValue(int64_t id) const { return Variant(static_cast<long long>(id)); }
    // Appended to an insert, update or delete so that it hands back the
    // row's id, or empty where the connection's LastInsertRowId tells it.
    virtual String ReturningRowId() const { return {}; }
    // A text column ordered without regard to case (folding for comparisons
    // is the connection's FoldCaseExpression).
    virtual String CaseInsensitiveOrder(const String& column) const { return column + " COLLATE NOCASE"; }
    // A date or timestamp column in the form its bound constants take.
    virtual String DateOf(const String& column) const { return "date(" + column + ")"; }
    virtual String DateTimeOf(const String& column) const { return "datetime(" + column + ")"; }
    // The type a column of a kind is declared with in a new table.
    virtual String DeclaredType(TFieldKind kind) const { return DeclaredTypeFor(kind); }
};

// SQLite's, shared by the drivers that reach SQLite files.
const SqlDialect& SqliteDialect();
