#include "people/FloatForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int lowestFixedExponent = -4;
constexpr int highestFixedExponent = 6;

// The power of ten of the first significant digit, read from the shortest
// decimal that gives back this double, so 1e-4 typed is 1e-4 and not just below.
int decimalExponent(double value) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value,
                                   std::chars_format::scientific).ptr;
    *end = 0;
    return std::atoi(std::strchr(digits, 'e') + 1);
}

// "30.250000" -> "30.25", "30.000000" -> "30".
std::string withoutTrailingZeros(std::string digits) {
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
    return digits;
}
}  // namespace

std::string defaultFloatForm(double value) {
    if (value == 0) return "0";
    char text[400];
    if (!std::isfinite(value)) {
        *std::to_chars(text, text + sizeof text, value).ptr = 0;
        return text;
    }
    const int exponent = decimalExponent(value);
    if (exponent >= lowestFixedExponent && exponent <= highestFixedExponent) {
        std::snprintf(text, sizeof text, "%.6f", value);
        return withoutTrailingZeros(text);
    }
    std::snprintf(text, sizeof text, "%.6e", value);
    const char* e = std::strchr(text, 'e');
    return withoutTrailingZeros(std::string(text, e - text)) + e;
}
