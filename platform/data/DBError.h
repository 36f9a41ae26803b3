#pragma once
// Failures of the database layer. EDatabaseError: a data set used wrongly (no
// such field, not in edit mode, a value that does not convert). EDBEngineError:
// the engine refused something; it carries an ordered list of errors, each
// with its own message: the engine's message first, then the driver's native
// message, then, for a statement, where in it the failure lies.
#include <vector>

#include "platform/system/SysUtils.h"

class EDatabaseError : public Exception {
    using Exception::Exception;
};

enum TDBErrorCategory {
    ecGeneral,
    ecUnknownAlias,
    ecAliasFile,
    ecMissingDatabase,
    ecCannotOpen,
    ecNotADatabase,
    ecUnknownTable,
    ecUnknownField,
    ecSyntax,
    ecMultipleStatements,
    ecNoValue,
    ecRequiredField,
    ecKeyViolation,
    ecConstraint,
    ecLocked,
    ecReadOnly,
    ecUnknownDataSource,
    ecMissingDriver,
    ecPasswordInAlias,
    ecRecordChanged,
    ecNative,    // the driver's own words
    ecPosition,  // where in the statement
};

struct TDBError {
    TDBErrorCategory Category = ecGeneral;
    int NativeError = 0;  // the driver's (extended) result code, 0 when none
    String Message;
    int Offset = -1;      // ecPosition: byte offset into the statement
    String SqlState = {}; // the five-character SQLSTATE of an ODBC or PostgreSQL diagnostic
};

class EDBEngineError : public EDatabaseError {
public:
    explicit EDBEngineError(std::vector<TDBError> errors);
    int ErrorCount() const { return static_cast<int>(errors_.size()); }
    const TDBError& Errors(int index) const { return errors_.at(index); }
    // The first error's category: what kind of refusal this is.
    TDBErrorCategory Category() const { return errors_.empty() ? ecGeneral : errors_.front().Category; }

private:
    std::vector<TDBError> errors_;
};
