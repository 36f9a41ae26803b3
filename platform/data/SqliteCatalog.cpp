#include "platform/data/SqliteCatalog.h"

#include "platform/data/CaseFold.h"
#include "platform/data/SqlText.h"

std::vector<String> SqliteTableNames(DriverConnection& connection) {
    std::vector<String> names;
    // The underscore is escaped because LIKE takes a bare one for any character, which would also
    // hide a table named "sqlites".
    auto list = connection.Prepare("SELECT name FROM sqlite_schema WHERE type IN ('table','view') "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (list->Step()) names.push_back(list->Value(0).Text());
    return names;
}

std::optional<TTableSchema> DescribeSqliteTable(DriverConnection& connection, const String& table) {
    TTableSchema schema;
    // Settled first because table_info answers an unknown name with no rows, not with an error.
    for (const String& name : connection.TableNames())
        if (SameTextFolded(name, table)) schema.Name = name;
    if (schema.Name.empty()) return std::nullopt;

    auto columns = connection.Prepare("PRAGMA table_info(" + QuoteName(schema.Name) + ")");
    while (columns->Step())
        schema.Columns.push_back({columns->Value(1).Text(), columns->Value(2).Text(), columns->Value(3).Int() != 0,
                                  static_cast<int>(columns->Value(5).Int())});

    auto indexes = connection.Prepare("PRAGMA index_list(" + QuoteName(schema.Name) + ")");
    bool primaryIndexed = false;
    while (indexes->Step()) {
        TIndexInfo index;
        index.Name = indexes->Value(1).Text();
        index.Unique = indexes->Value(2).Int() != 0;
        index.Primary = indexes->Value(3).Text() == "pk";
        primaryIndexed = primaryIndexed || index.Primary;
        // index_xinfo, unlike index_info, also tells each column's collation and direction.
        auto parts = connection.Prepare("PRAGMA index_xinfo(" + QuoteName(index.Name) + ")");
        while (parts->Step()) {
            if (parts->Value(5).Int() == 0) continue;  // the row id behind the key
            index.Columns.push_back({parts->Value(2).Text(), SameTextFolded(parts->Value(4).Text(), "NOCASE"),
                                     parts->Value(3).Int() != 0});
        }
        schema.Indexes.push_back(std::move(index));
    }
    if (!primaryIndexed) {
        // An INTEGER PRIMARY KEY is the row id itself and has no index of its own.
        TIndexInfo primary{"", true, true, {}};
        for (const TTableColumn& c : schema.Columns)
            if (c.PrimaryKeyPosition == 1) primary.Columns.push_back({c.Name, false, false});
        // Empty for a view or a table without a primary key, which then gets no entry.
        if (!primary.Columns.empty()) schema.Indexes.insert(schema.Indexes.begin(), primary);
    }
    return schema;
}
