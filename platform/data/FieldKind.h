#pragma once
// The kinds of field and how they map to declared column types. Both drivers
// take a column's kind from its declared type name, so the name carries the
// kind through SQLite and through ODBC alike.
#include "platform/system/SysUtils.h"

enum TFieldType {
    ftUnknown,
    ftString,      // text of at most Size characters
    ftInteger,     // 32-bit signed
    ftFloat,       // 64-bit floating point
    ftCurrency,    // a floating-point amount shown as money
    ftDate,
    ftDateTime,
    ftTypedBinary, // a picture or other binary object
};

struct TFieldKind {
    TFieldType Type = ftUnknown;
    int Size = 0;  // characters of a string; 0 otherwise
    bool operator==(const TFieldKind&) const = default;
};

// "VARCHAR(30)" -> string 30, "FLOAT" -> float, "MONEY" -> currency, "TIMESTAMP"
// -> date-time and so on; a name it does not know gives ftUnknown.
TFieldKind KindFromDeclaredType(const String& declared);
// The declared type the sample tables are created with for a kind.
String DeclaredTypeFor(TFieldKind kind);
// "String", "Integer", ... as an error text names a kind.
const char* FieldTypeName(TFieldType type);
