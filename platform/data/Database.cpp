/*
 * Hands out shared database objects and leads table file names to the connection's tables. An
 * alias is resolved to a target first, a file path is used directly, and both end in the same
 * lookup. Statements have their file names rewritten before the driver prepares them, and error
 * positions are mapped back afterwards.
 */
#include "platform/data/Database.h"

#include <filesystem>
#include <map>

#include "platform/data/Aliases.h"
#include "platform/data/CaseFold.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/PostgresDriver.h"
#include "platform/data/SqlText.h"
#include "platform/data/SqliteDriver.h"

namespace {
// One database per file or server connection, shared while in use.
std::shared_ptr<Database> Shared(const String& target, const String& name) {
    // Weak pointers let a database go with its last user; the entry left behind then fails to lock
    // and is filled again on the next request.
    static std::map<String, std::weak_ptr<Database>> open;
    const bool server = IsServerConnection(target);
    std::error_code error;
    // Two spellings of one path, such as data/../a.db and data/../b/../a.db, give one key. The
    // name is not part of it, so a second alias for the same target gets the object bearing the
    // first one's name.
    const String key = server ? target : std::filesystem::weakly_canonical(target, error).string();
    if (auto existing = open[key].lock()) return existing;
    auto database = std::make_shared<Database>(
        server ? OpenPostgresDatabase(target, name) : OpenSqliteDatabase(target, name), name);
    open[key] = database;
    return database;
}
}  // namespace

Database::Database(std::unique_ptr<DriverConnection> connection, String name)
    : connection_(std::move(connection)), name_(std::move(name)) {}

std::shared_ptr<Database> Database::ForAlias(const String& alias) { return Shared(ResolveAlias(alias), alias); }

std::shared_ptr<Database> Database::ForFile(const String& path) { return Shared(path, {}); }

TTableSchema Database::Table(const String& fileName) {
    if (auto schema = connection_->Describe(BaseTableName(fileName))) return *schema;
    ThrowEngineError(ecUnknownTable, fileName);
}

std::unique_ptr<DriverStatement> Database::Prepare(const String& sql) {
    // The tables are listed only for a statement that names a file.
    std::optional<std::vector<String>> tables;
    const TRewrittenSql rewritten = RewriteFileNames(sql, [&](const String& file) -> std::optional<String> {
        if (!tables) tables = connection_->TableNames();
        for (const String& t : *tables)
            if (SameTextFolded(t, BaseTableName(file))) return t;
        return std::nullopt;
    });
    try {
        return connection_->Prepare(rewritten.Text);
    } catch (const EDBEngineError& e) {
        // Without shifts the driver's offsets already fit the text as written. Otherwise position
        // entries are rebuilt against sql and the others copied, in the same order.
        if (rewritten.Shifts.empty()) throw;
        std::vector<TDBError> errors;
        for (int i = 0; i < e.ErrorCount(); ++i) {
            const TDBError& entry = e.Errors(i);
            errors.push_back(entry.Category == ecPosition
                                 ? PositionMessage(sql, rewritten.OriginalOffset(entry.Offset))
                                 : entry);
        }
        throw EDBEngineError(std::move(errors));
    }
}

void Database::CheckWritable() {
    if (connection_->ReadOnly()) ThrowEngineError(ecReadOnly, connection_->Path());
}
