#include "platform/system/SysUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void Abort() { throw EAbort(); }

String IntToStr(long long value) { return std::to_string(value); }

String Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int size = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    String text(size > 0 ? size : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}
