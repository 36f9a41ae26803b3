#pragma once
// The statements the data sets build, written for PostgreSQL: a row is named
// by its place in the table (ctid) packed into an integer, found again by
// it, and handed back by every write; text orders without regard to case by
// lower(), as the case-insensitive indexes are built.
#include "platform/data/SqlDialect.h"

class PostgresDialect final : public SqlDialect {
public:
    String RowId() const override;
    String RowOrder() const override { return "ctid"; }
    String RowIdIs() const override { return "ctid = CAST(? AS tid)"; }
    Variant RowIdValue(int64_t id) const override;
    String ReturningRowId() const override { return " RETURNING " + RowId(); }
    String CaseInsensitiveOrder(const String& column) const override { return "lower(" + column + ")"; }
    // Date and timestamp columns are typed: a bound text is read as their kind.
    String DateOf(const String& column) const override { return column; }
    String DateTimeOf(const String& column) const override { return column; }
    String DeclaredType(TFieldKind kind) const override;
};

const SqlDialect& ThePostgresDialect();
