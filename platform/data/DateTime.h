#pragma once
// Dates and times as the data sets hand them out: days since 30.12.1899 with
// the time of day as the fraction, and the ISO texts they are stored as.
#include <optional>

#include "platform/system/SysUtils.h"

struct TDateTime {
    double Val = 0;
    bool operator==(const TDateTime&) const = default;
};

struct TDateParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0;
};

// Throws EConvertError for a day that does not exist.
TDateTime EncodeDateTime(const TDateParts& parts);
TDateTime EncodeDate(int year, int month, int day);
TDateParts DecodeDateTime(TDateTime value);  // rounded to the second
bool IsValidDate(int year, int month, int day);

// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", the stored forms.
String DateToIso(TDateTime value);
String DateTimeToIso(TDateTime value);
// Reads either stored form (a "T" between date and time is accepted too).
std::optional<TDateTime> IsoToDateTime(const String& text);
