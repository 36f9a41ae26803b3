#pragma once
// Writing the rows of one table that a data set reads with their row id
// first (hidden from its fields): tables, and queries of a whole table.
#include "platform/data/Database.h"

// The row id's column name in such a data set's statement.
extern const char* const kRowIdName;

// Writes the columns that changed (all that are set for a new row, `old`
// null) and returns the row's id.
int64_t WriteTableRow(Database& db, const String& table, const std::vector<TColumnInfo>& columns,
                      const std::vector<Variant>* old, const std::vector<Variant>& values);
void EraseTableRow(Database& db, const String& table, const std::vector<Variant>& values);
