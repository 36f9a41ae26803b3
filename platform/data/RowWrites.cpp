#include "platform/data/RowWrites.h"

#include "platform/data/SqlText.h"

const char* const kRowIdName = "dl$rowid";

int64_t WriteTableRow(Database& db, const String& table, const std::vector<TColumnInfo>& columns,
                      const std::vector<Variant>* old, const std::vector<Variant>& values) {
    std::vector<int> changed;
    for (int c = 1; c < static_cast<int>(columns.size()); ++c)
        if (!old || (*old)[c] != values[c]) changed.push_back(c);
    if (old && changed.empty()) return values[0].Int();

    String sql;
    if (old) {
        sql = "UPDATE " + QuoteName(table) + " SET ";
        for (size_t i = 0; i < changed.size(); ++i) sql += (i ? ", " : "") + QuoteName(columns[changed[i]].Name) + " = ?";
        sql += " WHERE rowid = ?";
    } else {
        String names, marks;
        for (size_t i = 0; i < changed.size(); ++i) {
            names += (i ? ", " : "") + QuoteName(columns[changed[i]].Name);
            marks += i ? ", ?" : "?";
        }
        sql = "INSERT INTO " + QuoteName(table) + " (" + names + ") VALUES (" + marks + ")";
    }
    auto statement = db.Connection().Prepare(sql);
    int index = 1;
    for (int c : changed) statement->Bind(index++, values[c]);
    if (old) statement->Bind(index, values[0]);
    statement->Step();
    return old ? values[0].Int() : db.Connection().LastInsertRowId();
}

void EraseTableRow(Database& db, const String& table, const std::vector<Variant>& values) {
    auto statement = db.Connection().Prepare("DELETE FROM " + QuoteName(table) + " WHERE rowid = ?");
    statement->Bind(1, values[0]);
    statement->Step();
}
