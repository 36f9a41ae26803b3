/*
 * Converts between calendar parts, ISO text and a day number whose whole part counts from
 * 1899-12-30 and whose fraction is the time of day. Encoding goes through a count of days from
 * 0001-01-01, and decoding walks that count back. The text functions build on these two and share
 * their resolution of whole seconds.
 */
#include "platform/data/DateTime.h"

#include <cmath>
#include <cstdio>

namespace {
// Days from 0001-01-01 (proleptic Gregorian) to 1899-12-30.
constexpr long kEpochOffset = 693593;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

long DaysFromCivil(int year, int month, int day) {
    long days = 0;
    const int y = year - 1;
    // Leap days of the years before this one. For 1899-12-30, y is 1898: 692770 + 474 - 18 + 4 =
    // 693230; 334 days up to December and 29 more make 693593, which is kEpochOffset.
    days = y * 365L + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}
}  // namespace

bool IsValidDate(int year, int month, int day) {
    // The month must be tested before DaysInMonth uses it as an array index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

TDateTime EncodeDateTime(const TDateParts& p) {
    if (!IsValidDate(p.Year, p.Month, p.Day) || p.Hour < 0 || p.Hour > 23 || p.Minute < 0 ||
        p.Minute > 59 || p.Second < 0 || p.Second > 59)
        throw EConvertError(Format("Invalid date or time: %04d-%02d-%02d %02d:%02d:%02d", p.Year,
                                   p.Month, p.Day, p.Hour, p.Minute, p.Second));
    // 1899-12-29 06:00 has days -1 and time 0.25 and becomes -1.25, not -0.75; DecodeDateTime
    // counts on this when it takes the fraction's absolute value.
    const double days = static_cast<double>(DaysFromCivil(p.Year, p.Month, p.Day) - kEpochOffset);
    const double time = (p.Hour * 3600 + p.Minute * 60 + p.Second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight.
    return {days >= 0 ? days + time : days - time};
}

TDateTime EncodeDate(int year, int month, int day) { return EncodeDateTime({year, month, day}); }

TDateParts DecodeDateTime(TDateTime value) {
    double whole = std::trunc(value.Val);
    long seconds = std::lround(std::fabs(value.Val - whole) * 86400.0);
    // Rounding can fill the day: 1.999999 gives 86400 seconds, which becomes midnight of day 2
    // instead of hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1;  // the next day, whichever side of the epoch
    }
    long days = static_cast<long>(whole) + kEpochOffset;
    TDateParts parts;
    // Walk years of 400, then single years and months: clear and fast enough.
    parts.Year = 1 + static_cast<int>(days / 146097) * 400;
    days %= 146097;
    while (days >= (IsLeap(parts.Year) ? 366 : 365)) {
        days -= IsLeap(parts.Year) ? 366 : 365;
        ++parts.Year;
    }
    parts.Month = 1;
    while (days >= DaysInMonth(parts.Year, parts.Month)) {
        days -= DaysInMonth(parts.Year, parts.Month);
        ++parts.Month;
    }
    parts.Day = static_cast<int>(days) + 1;
    parts.Hour = static_cast<int>(seconds / 3600);
    parts.Minute = static_cast<int>(seconds / 60 % 60);
    parts.Second = static_cast<int>(seconds % 60);
    return parts;
}

String DateToIso(TDateTime value) {
    const TDateParts p = DecodeDateTime(value);
    return Format("%04d-%02d-%02d", p.Year, p.Month, p.Day);
}

String DateTimeToIso(TDateTime value) {
    const TDateParts p = DecodeDateTime(value);
    return Format("%04d-%02d-%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute,
                  p.Second);
}

std::optional<TDateTime> IsoToDateTime(const String& text) {
    TDateParts p;
    char separator = ' ';
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &p.Year, &p.Month, &p.Day, &consumed) != 3)
        return std::nullopt;
    if (static_cast<size_t>(consumed) < text.size()) {
        int rest = 0;
        // A time needs its seconds: 2024-03-05 10:20 is refused, while 2024-03-05T10:20:30.75 is
        // read as 10:20:30.
        if (std::sscanf(text.c_str() + consumed, "%c%2d:%2d:%2d%n", &separator, &p.Hour, &p.Minute,
                        &p.Second, &rest) != 4 ||
            (separator != ' ' && separator != 'T'))
            return std::nullopt;
        consumed += rest;
        // Fractions of a second and zone marks are not ours to keep.
    }
    // A date such as 2023-02-29 yields no value here, where EncodeDateTime would throw.
    if (!IsValidDate(p.Year, p.Month, p.Day) || p.Hour > 23 || p.Minute > 59 || p.Second > 59)
        return std::nullopt;
    return EncodeDateTime(p);
}
