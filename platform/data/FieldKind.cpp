/*
 * Translates between declared column types and field kinds. KindFromDeclaredType compares the
 * start of the upper-cased declaration with a table of names and reads a size for strings;
 * DeclaredTypeFor goes the other way. What the second writes, the first reads back as the same
 * kind, so a change to one must be matched in the other.
 */
#include "platform/data/FieldKind.h"

#include <cctype>
#include <cstdlib>

namespace {
struct DeclaredName {
    const char* Name;
    TFieldType Type;
};

// Longer names first where one begins another (DATETIME before DATE).
const DeclaredName kDeclaredNames[] = {
    {"VARCHAR", ftString},   {"CHARACTER", ftString}, {"CHAR", ftString},     {"TEXT", ftString},
    {"INTEGER", ftInteger},  {"SMALLINT", ftInteger}, {"INT", ftInteger},     {"MONEY", ftCurrency},
    {"CURRENCY", ftCurrency}, {"FLOAT", ftFloat},     {"DOUBLE", ftFloat},    {"REAL", ftFloat},
    {"NUMERIC", ftFloat},    {"DECIMAL", ftFloat},    {"NUMBER", ftFloat},    {"DATETIME", ftDateTime},
    {"TIMESTAMP", ftDateTime}, {"DATE", ftDate},      {"BLOB", ftTypedBinary}, {"GRAPHIC", ftTypedBinary},
};
}  // namespace

TFieldKind KindFromDeclaredType(const String& declared) {
    String upper;
    for (char c : declared) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto first = upper.find_first_not_of(' ');
    // An empty or blank declaration, as an expression has, gives ftUnknown with size 0.
    if (first == String::npos) return {};
    upper.erase(0, first);
    for (const DeclaredName& d : kDeclaredNames) {
        const String name = d.Name;
        if (upper.compare(0, name.size(), name) != 0) continue;
        // The zero character stands for the end of the declaration and is no letter, so an exact
        // match passes. A bracket, blank or digit passes too: DOUBLE PRECISION is found as DOUBLE.
        const char next = upper.size() > name.size() ? upper[name.size()] : '\0';
        if (std::isalpha(static_cast<unsigned char>(next))) continue;  // INTERVAL is not INT
        TFieldKind kind{d.Type, 0};
        if (d.Type == ftString) {
            const auto open = upper.find('(');
            // The conversion stops at the first character that is not a digit, so VARCHAR(30)
            // gives 30. Without a bracket the size is 255, for TEXT as well.
            kind.Size = open == String::npos ? 255 : std::atoi(upper.c_str() + open + 1);
        }
        return kind;
    }
    return {};
}

String DeclaredTypeFor(TFieldKind kind) {
    switch (kind.Type) {
        case ftString: return Format("VARCHAR(%d)", kind.Size);
        case ftInteger: return "INTEGER";
        case ftFloat: return "FLOAT";
        case ftCurrency: return "MONEY";
        case ftDate: return "DATE";
        case ftDateTime: return "TIMESTAMP";
        case ftTypedBinary: return "BLOB";
        case ftUnknown: break;
    }
    // An unknown kind has no declared type; the empty text reads back as ftUnknown.
    return "";
}

const char* FieldTypeName(TFieldType type) {
    switch (type) {
        case ftString: return "String";
        case ftInteger: return "Integer";
        case ftFloat: return "Float";
        case ftCurrency: return "Currency";
        case ftDate: return "Date";
        case ftDateTime: return "DateTime";
        case ftTypedBinary: return "TypedBinary";
        case ftUnknown: break;
    }
    return "Unknown";
}
