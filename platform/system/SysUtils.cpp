/*
 * Converts integers to and from text and formats printf-style messages, which StrToInt uses for
 * its own errors.
 */
#include "platform/system/SysUtils.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <vector>

void Abort() { throw EAbort(); }

namespace {
const char* const kNotAnInteger = "'%s' не является целым числом";
}

String IntToStr(long long value) { return std::to_string(value); }

int StrToInt(const String& text) {
    size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (at == text.size()) throw EConvertError(Format(kNotAnInteger, text.c_str()));
    long long value = 0;
    const bool negative = text[0] == '-';
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) throw EConvertError(Format(kNotAnInteger, text.c_str()));
        value = value * 10 + (text[at] - '0');
        // Checked after each digit, so value cannot overflow however long the text. One past
        // INT_MAX is let through for "-2147483648"; without the minus sign, the check after the
        // loop refuses it.
        if (value > static_cast<long long>(INT_MAX) + 1) throw EConvertError(Format(kNotAnInteger, text.c_str()));
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) throw EConvertError(Format(kNotAnInteger, text.c_str()));
    return static_cast<int>(value);
}

String Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // vsnprintf uses up its argument list, so measuring works on a copy. A negative size, meaning
    // a formatting error, gives an empty text.
    va_copy(measure, args);
    const int size = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    String text(size > 0 ? size : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}
