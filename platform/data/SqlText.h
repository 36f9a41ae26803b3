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

// Replaces every double-quoted name that ends in ".db" or ".dbf" (any case)
// and that `tableFor` maps to a table by its quoted table name.
TRewrittenSql RewriteFileNames(const String& sql,
                               const std::function<std::optional<String>(const String& fileName)>& tableFor);

// A name in double quotation marks, inner quotation marks doubled.
String QuoteName(const String& name);
// "customer.db" -> "customer"; a name without .db or .dbf stays as it is.
String BaseTableName(const String& fileName);
