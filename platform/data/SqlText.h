#pragma once
// Reading a statement's text the way the engine needs to: the named
// parameters it holds, and table names written as quoted file names
// ("Employee.db"), which become the table's own name. String constants,
// comments and other quoted names are passed over untouched.
#include <functional>
#include <optional>
#include <vector>

#include "platform/system/SysUtils.h"

// The names of the :name parameters, in the order of first appearance,
// each once (compared without regard to case).
std::vector<String> ParamNames(const String& sql);

struct TRewrittenSql {
    String Text;
    // Maps a byte offset in Text back to the offset in the original text.
    std::vector<std::pair<size_t, long>> Shifts;  // (offset in Text where a change ends, bytes added)
    int OriginalOffset(int offset) const;
};

// The statement with each :name marker replaced by a "?", for a driver that
// knows positional parameters only; Markers holds the names (":CustNo") in
// the order of the question marks, a name used twice twice, and an empty
// name for a question mark written as such.
struct TPositionalSql {
    String Text;
    std::vector<String> Markers;
    std::vector<std::pair<size_t, long>> Shifts;  // as TRewrittenSql's
};
TPositionalSql PositionalParams(const String& sql);
// The same with the markers numbered in order ("$1", "$2", ...), for a
// driver whose parameters are numbered.
TPositionalSql NumberedParams(const String& sql);

// Replaces every double-quoted name that ends in ".db" or ".dbf" (any case)
// and that `tableFor` maps to a table by its quoted table name.
TRewrittenSql RewriteFileNames(const String& sql,
                               const std::function<std::optional<String>(const String& fileName)>& tableFor);

// Replaces every name written without quotation marks (outside constants,
// comments and parameter markers) that `nameFor` maps to another, by that
// one in quotation marks: for an engine whose unquoted names are folded.
TRewrittenSql RewriteUnquotedNames(const String& sql,
                                   const std::function<std::optional<String>(const String& name)>& nameFor);

// Where a second statement begins after the first one's semicolon: nothing
// when only blanks, comments and semicolons follow.
std::optional<size_t> SecondStatementAt(const String& sql);

// The text before the first statement's semicolon (all of it when it has
// none), for a driver that takes nothing after a statement.
String FirstStatement(const String& sql);

// A name in double quotation marks, inner quotation marks doubled.
String QuoteName(const String& name);
// "customer.db" -> "customer"; a name without .db or .dbf stays as it is.
String BaseTableName(const String& fileName);
