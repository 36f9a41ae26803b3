/*
 * Turns a refusal by SQLite into one of the engine's own errors. A zero code is first replaced by
 * one read from the words. Constraint codes in their extended form are then matched whole, other
 * codes by their low byte, and what remains by the wording, with a general error last.
 */
#include "platform/data/SqliteMessages.h"

#include <sqlite3.h>

#include "platform/data/EngineMessages.h"

namespace {
bool StartsWith(const String& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool Holds(const String& s, const char* part) { return s.find(part) != String::npos; }

// Gives empty text when the marker is absent, so a message of another shape yields an empty name
// instead of failing.
String After(const String& s, const char* marker) {
    const auto at = s.find(marker);
    return at == String::npos ? String() : s.substr(at + std::char_traits<char>::length(marker));
}

// The result code SQLite's words stand for, where only the words came through.
int CodeOfWords(const String& native) {
    // The two particular phrases are tested first because both also contain "constraint failed",
    // which would otherwise claim them.
    if (StartsWith(native, "NOT NULL constraint failed")) return SQLITE_CONSTRAINT_NOTNULL;
    if (StartsWith(native, "UNIQUE constraint failed")) return SQLITE_CONSTRAINT_UNIQUE;
    if (Holds(native, "constraint failed")) return SQLITE_CONSTRAINT;
    if (Holds(native, "database is locked")) return SQLITE_BUSY;
    if (Holds(native, "readonly database")) return SQLITE_READONLY;
    if (Holds(native, "not a database")) return SQLITE_NOTADB;
    return SQLITE_ERROR;
}
}  // namespace

TDBError SqliteEngineMessage(int code, const String& native, const String& path,
                             const std::function<bool(const String&)>& inPrimaryKey) {
    if (code == 0) code = CodeOfWords(native);
    switch (code) {
        case SQLITE_CONSTRAINT_NOTNULL: {
            const String column = After(native, "failed: ");
            // An empty key is refused as a key, not as a missing value.
            if (inPrimaryKey(column)) return EngineMessage(ecKeyViolation, column);
            // "customer.Name" gives "Name". Without a dot, npos + 1 wraps to 0 and the whole text
            // stays.
            return EngineMessage(ecRequiredField, column.substr(column.rfind('.') + 1));
        }
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_ROWID: return EngineMessage(ecKeyViolation, After(native, "failed: "));
        default: break;
    }
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_CONSTRAINT: return EngineMessage(ecConstraint, native);
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return EngineMessage(ecLocked, path);
        case SQLITE_READONLY: return EngineMessage(ecReadOnly, path);
        case SQLITE_NOTADB: return EngineMessage(ecNotADatabase, path);
        case SQLITE_CANTOPEN: return EngineMessage(ecCannotOpen, path);
        default: break;
    }
    // SQLite reports these under the plain SQLITE_ERROR, so only the words tell them apart.
    if (StartsWith(native, "no such table: ")) return EngineMessage(ecUnknownTable, After(native, ": "));
    if (StartsWith(native, "no such column: ")) return EngineMessage(ecUnknownField, After(native, ": "));
    if (Holds(native, "syntax error") || StartsWith(native, "incomplete input") ||
        StartsWith(native, "unrecognized token"))
        return EngineMessage(ecSyntax);
    return EngineMessage(ecGeneral, native);
}
