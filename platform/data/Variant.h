#pragma once
// A value as the engine stores and binds it: null, a 64-bit integer, a double,
// a text or a byte string. Dates travel as ISO texts (see DateTime.h).
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/system/SysUtils.h"

using TBytes = std::vector<uint8_t>;

class Variant {
public:
    enum class Kind { Null, Integer, Float, Text, Bytes };

    Variant() = default;
    Variant(int value) : value_(static_cast<int64_t>(value)) {}
    Variant(long value) : value_(static_cast<int64_t>(value)) {}
    Variant(long long value) : value_(static_cast<int64_t>(value)) {}
    Variant(double value) : value_(value) {}
    Variant(String value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(String(value)) {}
    Variant(TBytes value) : value_(std::move(value)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }

    // Reads without conversion; each throws EVariantError for another kind
    // (null reads as 0 or as empty).
    int64_t Int() const;
    double Float() const;  // integers widen
    const String& Text() const;
    const TBytes& Bytes() const;

    bool operator==(const Variant&) const = default;

private:
    std::variant<std::monostate, int64_t, double, String, TBytes> value_;
};

class EVariantError : public Exception {
    using Exception::Exception;
};
