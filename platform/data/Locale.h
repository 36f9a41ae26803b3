#pragma once
// How values read and write as text: the one locale of the engine, fitting
// the Russian interface. Decimal comma, dates as dd.mm.yyyy, 24-hour times,
// amounts with a non-breaking space between thousands and the suffix "р.".
// Display texts are what grids show; edit texts are what a user types back.
#include <optional>

#include "platform/data/DateTime.h"

struct TFormatSettings {
    char DecimalSeparator;
    const char* ThousandSeparator;  // UTF-8
    const char* CurrencySuffix;     // after the amount and a space
    int CurrencyDecimals;
    char DateSeparator;
    char TimeSeparator;
};

const TFormatSettings& FormatSettings();

// Up to 15 significant digits, no thousands separator: 2500,5; 1E20.
String FloatToText(double value);
// 1 234,56 р. (display) and 1234,56 (edit).
String CurrencyToText(double value);
String CurrencyToEditText(double value);
// 17.04.1988; 17.04.1988 09:05:00, the time left out at midnight.
String DateToText(TDateTime value);
String DateTimeToText(TDateTime value);

// Readers of typed text. Blanks around the text are ignored; a full stop is
// read as a decimal separator too, and thousands separators and the currency
// suffix may stay in. Nothing is read from a text that holds anything else.
std::optional<double> TextToFloat(const String& text);
std::optional<long long> TextToInteger(const String& text);
// d.m.yyyy (a two-digit year means 1950 .. 2049), optionally followed by h:mm or h:mm:ss.
std::optional<TDateTime> TextToDateTime(const String& text);
