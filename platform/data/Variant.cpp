/*
 * Reads a value strictly by its kind. Null gives zero or empty, a matching kind gives its content,
 * and another kind ends in Mismatch, which throws naming both. Only Float accepts a second kind,
 * the integer.
 */
#include "platform/data/Variant.h"

namespace {
const char* KindName(Variant::Kind kind) {
    switch (kind) {
        case Variant::Kind::Null: return "null";
        case Variant::Kind::Integer: return "integer";
        case Variant::Kind::Float: return "float";
        case Variant::Kind::Text: return "text";
        case Variant::Kind::Bytes: return "bytes";
    }
    return "?";
}

[[noreturn]] void Mismatch(Variant::Kind have, const char* wanted) {
    throw EVariantError(Format("Variant holds %s, not %s", KindName(have), wanted));
}
}  // namespace

int64_t Variant::Int() const {
    if (IsNull()) return 0;
    if (auto v = std::get_if<int64_t>(&value_)) return *v;
    Mismatch(kind(), "integer");
}

double Variant::Float() const {
    if (IsNull()) return 0;
    if (auto v = std::get_if<double>(&value_)) return *v;
    // Beyond 2^53 a double cannot hold every integer: 9007199254740993 reads as 9007199254740992.
    if (auto v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
    Mismatch(kind(), "float");
}

const String& Variant::Text() const {
    // Lets null return a reference too; for a text, the reference points into this variant and
    // lasts no longer than its value.
    static const String empty;
    if (IsNull()) return empty;
    if (auto v = std::get_if<String>(&value_)) return *v;
    Mismatch(kind(), "text");
}

const TBytes& Variant::Bytes() const {
    static const TBytes empty;
    if (IsNull()) return empty;
    if (auto v = std::get_if<TBytes>(&value_)) return *v;
    Mismatch(kind(), "bytes");
}
