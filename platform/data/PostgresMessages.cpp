#include "platform/data/PostgresMessages.h"

#include <algorithm>
#include <set>

#include "platform/data/EngineMessages.h"
#include "platform/data/PqLibrary.h"

namespace {
String Field(const PGresult* result, int code) {
    const char* value = result ? Pq().PQresultErrorField(result, code) : nullptr;
    return value ? value : "";
}

bool StartsWith(const String& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

String Trimmed(String s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// The first name in quotation marks in the server's words: relation "x" does not exist.
String QuotedIn(const String& message) {
    const auto open = message.find('"');
    const auto close = open == String::npos ? String::npos : message.find('"', open + 1);
    return close == String::npos ? message : message.substr(open + 1, close - open - 1);
}

// The byte offset of a character position counted from 1, as the server
// gives it; -1 (the end of what is written) past the last character that is not a blank.
int ByteOffset(const String& text, int position) {
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters == position)
            return text.find_first_not_of(" \t\r\n", i) == String::npos ? -1 : static_cast<int>(i);
    }
    return -1;
}

TDBError EngineMessageFor(const String& state, const String& message, const PGresult* result, const String& named,
                          const std::function<bool(const String&, const String&)>& inPrimaryKey) {
    if (state == "42P01") return EngineMessage(ecUnknownTable, QuotedIn(message));
    if (state == "42703") return EngineMessage(ecUnknownField, QuotedIn(message));
    if (state == "42601") return EngineMessage(ecSyntax);
    if (state == "23505") {
        const String detail = Field(result, PG_DIAG_MESSAGE_DETAIL);
        return EngineMessage(ecKeyViolation, detail.empty() ? Field(result, PG_DIAG_CONSTRAINT_NAME) : detail);
    }
    if (state == "23502") {
        const String table = Field(result, PG_DIAG_TABLE_NAME), column = Field(result, PG_DIAG_COLUMN_NAME);
        // An empty key is refused as a key, not as a missing value.
        if (inPrimaryKey(table, column)) return EngineMessage(ecKeyViolation, table + "." + column);
        return EngineMessage(ecRequiredField, column);
    }
    if (StartsWith(state, "23")) return EngineMessage(ecConstraint, message);
    if (state == "55P03" || state == "40P01" || state == "40001") return EngineMessage(ecLocked, named);
    if (state == "25006") return EngineMessage(ecReadOnly, named);
    if (state == "3D000") return EngineMessage(ecMissingDatabase, named);
    // A connection refused or lost brings no state, or one of class 08 or 57P.
    if (state.empty() || StartsWith(state, "08") || StartsWith(state, "57P")) return EngineMessage(ecCannotOpen, named);
    return EngineMessage(ecGeneral, message);
}

// The server's message led by its state; its detail and hint as they are.
TDBError ServerRecord(const String& state, const String& text, bool leading) {
    TDBError record = NativeMessage(0, state.empty() || !leading ? text : "[" + state + "] " + text);
    record.SqlState = state;
    return record;
}

// libpq may append the same lines to a connection's message more than once
// (a lost connection is reported by each call that met it): each line once.
String WithoutRepeatedLines(const String& message) {
    std::set<String> seen;
    String kept;
    size_t start = 0;
    while (start <= message.size()) {
        const size_t end = std::min(message.find('\n', start), message.size());
        const String line = Trimmed(message.substr(start, end - start));
        if (!line.empty() && seen.insert(line).second) kept += (kept.empty() ? "" : "\n") + message.substr(start, end - start);
        start = end + 1;
    }
    return Trimmed(kept);
}
}  // namespace

EDBEngineError PostgresError(const PGresult* result, const String& serverMessage, const String& sent,
                             const String& sql, const std::function<int(int)>& offsetInCaller, const String& named,
                             const std::function<bool(const String&, const String&)>& inPrimaryKey) {
    const String state = Field(result, PG_DIAG_SQLSTATE);
    String message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) message = WithoutRepeatedLines(serverMessage);
    std::vector<TDBError> errors{EngineMessageFor(state, message, result, named, inPrimaryKey),
                                 ServerRecord(state, message, true)};
    for (int code : {PG_DIAG_MESSAGE_DETAIL, PG_DIAG_MESSAGE_HINT})
        if (const String text = Field(result, code); !text.empty()) errors.push_back(ServerRecord(state, text, false));
    if (const String position = Field(result, PG_DIAG_STATEMENT_POSITION); !position.empty() && !sql.empty())
        errors.push_back(PositionMessage(sql, offsetInCaller(ByteOffset(sent, std::stoi(position)))));
    return EDBEngineError(std::move(errors));
}
