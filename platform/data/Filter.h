#pragma once
// Filters in the engine's filter syntax, turned into an SQL condition whose
// constants are all bound, never spliced into the text:
//
//   LastName = 'K*'            a trailing * in a string matches any rest
//   Salary >= 30000 and not (Country = 'USA' or Country = null)
//
// Comparisons =, <>, <, >, <=, >= between a field and a constant (or two
// fields); and, or, not and parentheses; null. Strings compare with regard
// to case unless foCaseInsensitive; foNoPartialCompare makes * an ordinary character.
#include <functional>
#include <set>

#include "platform/data/FieldKind.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/Variant.h"

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = std::set<TFilterOption>;

struct TFilterField {
    String Name;
    TFieldKind Kind;
};

struct TSqlCondition {
    String Sql;  // with ? for each binding
    std::vector<Variant> Bindings;
};

// How the connection folds a text expression for foCaseInsensitive
// (DriverConnection::FoldCaseExpression).
using TFoldExpression = std::function<String(const String& expression)>;

// Throws EDatabaseError for a filter that does not read, names a field not
// in `fields`, or holds a constant that does not convert to the field's kind.
// The condition is written in `dialect`.
TSqlCondition CompileFilter(const String& filter, const TFilterOptions& options,
                            const std::vector<TFilterField>& fields, const TFoldExpression& fold,
                            const SqlDialect& dialect = SqliteDialect());
