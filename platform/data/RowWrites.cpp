#include "platform/data/RowWrites.h"

#include "platform/data/EngineMessages.h"
#include "platform/data/SqlText.h"

const char* const kRowIdName = "dl$rowid";

namespace {
// Runs a write that hands the row's id back; a row that is not there any
// more (changed or deleted by someone else since it was read) is refused.
int64_t ReturnedRowId(DriverStatement& statement, const String& table) {
    if (!statement.Step()) ThrowEngineError(ecRecordChanged, table);
    const int64_t id = statement.Value(0).Int();
    while (statement.Step()) {
    }
    return id;
}

// Runs a write that names its row by id and hands nothing back. SQLite keeps
// a row's id when someone else changes it, so only a row deleted since it
// was read is missed: refused alike, so that the user's edit is not lost.
void WriteNamedRow(Database& db, DriverStatement& statement, const String& table) {
    const int64_t before = db.Connection().TotalChanges();
    statement.Step();
    if (db.Connection().TotalChanges() == before) ThrowEngineError(ecRecordChanged, table);
}
}  // namespace

int64_t WriteTableRow(Database& db, const String& table, const std::vector<TColumnInfo>& columns,
                      const std::vector<Variant>* old, const std::vector<Variant>& values) {
    std::vector<int> changed;
    for (int c = 1; c < static_cast<int>(columns.size()); ++c)
        if (!old || (*old)[c] != values[c]) changed.push_back(c);
    if (old && changed.empty()) return values[0].Int();

    const SqlDialect& dialect = db.Connection().Dialect();
    String sql;
    if (old) {
        sql = "UPDATE " + QuoteName(table) + " SET ";
        for (size_t i = 0; i < changed.size(); ++i) sql += (i ? ", " : "") + QuoteName(columns[changed[i]].Name) + " = ?";
        sql += " WHERE " + dialect.RowIdIs();
    } else {
        String names, marks;
        for (size_t i = 0; i < changed.size(); ++i) {
            names += (i ? ", " : "") + QuoteName(columns[changed[i]].Name);
            marks += i ? ", ?" : "?";
        }
        sql = "INSERT INTO " + QuoteName(table) + " (" + names + ") VALUES (" + marks + ")";
    }
    const String returning = dialect.ReturningRowId();
    auto statement = db.Connection().Prepare(sql + returning);
    int index = 1;
    for (int c : changed) statement->Bind(index++, values[c]);
    if (old) statement->Bind(index, dialect.RowIdValue(values[0].Int()));
    if (!returning.empty()) return ReturnedRowId(*statement, table);
    if (!old) {
        statement->Step();
        return db.Connection().LastInsertRowId();
    }
    WriteNamedRow(db, *statement, table);
    return values[0].Int();
}

void EraseTableRow(Database& db, const String& table, const std::vector<Variant>& values) {
    const SqlDialect& dialect = db.Connection().Dialect();
    const String returning = dialect.ReturningRowId();
    auto statement = db.Connection().Prepare("DELETE FROM " + QuoteName(table) + " WHERE " + dialect.RowIdIs() + returning);
    statement->Bind(1, dialect.RowIdValue(values[0].Int()));
    if (!returning.empty()) ReturnedRowId(*statement, table);
    else WriteNamedRow(db, *statement, table);
}
