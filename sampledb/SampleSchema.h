#pragma once
// The sample tables: every field in order with its kind, size and whether it
// is required, and every index. The generator creates the tables from this,
// and table components store these definitions.
#include "platform/data/SqlDialect.h"
#include "platform/data/Table.h"

struct TSampleTable {
    const char* Name;      // the table's own name, as statements write it
    const char* FileName;  // as table components name it
    std::vector<TFieldDef> Fields;
    std::vector<TIndexDef> Indexes;
};

// customer, orders, employee, Country and clients: the tables behind BCDEMOS.
const std::vector<TSampleTable>& SampleTables();
// The people table of the desktop database file.
const TSampleTable& PeopleTable();
// A table by name or file name, in any case; throws Exception when there is none.
const TSampleTable& SampleTable(const String& name);

// Gives a table component the stored definitions of its sample table.
void StoreSampleDefs(TTable& table, const String& name);

// The statements that create a table and its indexes, in an engine's dialect.
std::vector<String> CreateStatements(const TSampleTable& table, const SqlDialect& dialect = SqliteDialect());
