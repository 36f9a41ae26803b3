/*
 * Turns numbers, amounts and dates into text and typed text back into values, with the separators
 * taken from one constant settings object. The number writers let snprintf make a C number and
 * then swap its point for the comma. The readers check the form of the whole text as well as
 * converting it, and answer with nothing instead of a partial value.
 */
#include "platform/data/Locale.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

const TFormatSettings& FormatSettings() {
    static const TFormatSettings settings{',', "\u00A0", "р.", 2, '.', ':'};
    return settings;
}

namespace {
String Trimmed(const String& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == String::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The search resumes where the erased piece stood, so pieces that follow each other directly all
// go. `what` must not be empty: an empty string is found everywhere and the loop would not end.
void EraseAll(String& text, const String& what) {
    for (auto at = text.find(what); at != String::npos; at = text.find(what, at)) text.erase(at, what.size());
}

String WithDecimalComma(String text) {
    for (char& c : text)
        if (c == '.') c = FormatSettings().DecimalSeparator;
    return text;
}

// Expects digits only, as a sign would be counted like a digit. A separator goes in where the
// digits still to come are a multiple of three: with 1234567 that is before the 2 (six left) and
// before the 5 (three left).
String Grouped(const String& digits) {
    String out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += FormatSettings().ThousandSeparator;
        out += digits[i];
    }
    return out;
}

// The text with separators and suffix removed and a C decimal point, or nothing.
std::optional<String> PlainNumber(const String& text) {
    // The suffix goes first, since it contains a full stop that would otherwise pass for a decimal
    // point. "1 234,56 р." becomes "1 234,56", then "1234,56", then "1234.56".
    String t = Trimmed(text);
    const String suffix = FormatSettings().CurrencySuffix;
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
        t = Trimmed(t.substr(0, t.size() - suffix.size()));
    EraseAll(t, FormatSettings().ThousandSeparator);
    for (char& c : t)
        if (c == FormatSettings().DecimalSeparator) c = '.';
    if (t.empty()) return std::nullopt;
    return t;
}
}  // namespace

String FloatToText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    String text = buffer;
    // %G writes 1E+20; the shorter 1E20 reads the same.
    if (auto e = text.find("E+"); e != String::npos) text.erase(e + 1, 1);
    return WithDecimalComma(text);
}

String CurrencyToEditText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", FormatSettings().CurrencyDecimals, value);
    return WithDecimalComma(buffer);
}

String CurrencyToText(double value) {
    // Works on the absolute value so that Grouped sees digits only; the sign is put back at the
    // end.
    String plain = CurrencyToEditText(std::fabs(value));
    const auto comma = plain.find(FormatSettings().DecimalSeparator);
    const String whole = comma == String::npos ? plain : plain.substr(0, comma);
    const String fraction = comma == String::npos ? String() : plain.substr(comma);
    // An amount that rounds to nothing shows no minus: -0.004 gives "0,00", which holds only zeros
    // and the comma.
    const bool negative = value < 0 && plain.find_first_not_of("0,") != String::npos;
    return (negative ? "-" : "") + Grouped(whole) + fraction + " " + FormatSettings().CurrencySuffix;
}

String DateToText(TDateTime value) {
    const TDateParts p = DecodeDateTime(value);
    const char s = FormatSettings().DateSeparator;
    return Format("%02d%c%02d%c%04d", p.Day, s, p.Month, s, p.Year);
}

String DateTimeToText(TDateTime value) {
    const TDateParts p = DecodeDateTime(value);
    if (p.Hour == 0 && p.Minute == 0 && p.Second == 0) return DateToText(value);
    const char t = FormatSettings().TimeSeparator;
    return DateToText(value) + Format(" %02d%c%02d%c%02d", p.Hour, t, p.Minute, t, p.Second);
}

std::optional<double> TextToFloat(const String& text) {
    const auto plain = PlainNumber(text);
    if (!plain) return std::nullopt;
    // strtod alone would accept hex, "inf" and leading blanks: allow only a plain decimal.
    const String& s = *plain;
    // s[0] exists, because PlainNumber gives nothing for an empty text.
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    int digits = 0, points = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') ++points;
        else if (s[i] >= '0' && s[i] <= '9') ++digits;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    if (i < s.size()) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j == s.size()) return std::nullopt;
        for (; j < s.size(); ++j)
            if (s[j] < '0' || s[j] > '9') return std::nullopt;
    }
    errno = 0;
    const double value = std::strtod(s.c_str(), nullptr);
    // Only overflow is refused: 1E400 gives nothing, while 1E-400 is accepted as the tiny or zero
    // value strtod returns.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<long long> TextToInteger(const String& text) {
    const String s = Trimmed(text);
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

std::optional<TDateTime> TextToDateTime(const String& text) {
    const String s = Trimmed(text);
    const char ds = FormatSettings().DateSeparator, ts = FormatSettings().TimeSeparator;
    TDateParts p;
    char s1 = 0, s2 = 0;
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%2d%c%2d%c%4d%n", &p.Day, &s1, &p.Month, &s2, &p.Year, &consumed) != 5 ||
        s1 != ds || s2 != ds)
        return std::nullopt;
    // Counts the characters after the last separator: in "17.04.88" eight are consumed and that
    // separator is at 5, so 8 - 5 - 1 = 2 and the year becomes 1988. 49 becomes 2049, 50 becomes
    // 1950.
    const int yearDigits = consumed - static_cast<int>(s.find_last_of(ds)) - 1;
    if (yearDigits == 2) p.Year += p.Year < 50 ? 2000 : 1900;
    else if (yearDigits != 4) return std::nullopt;
    String rest = Trimmed(s.substr(consumed));
    if (!rest.empty()) {
        char t1 = 0, t2 = ts;
        int used = 0;
        // Three fields read mean h:mm and five mean h:mm:ss; four mean something follows the
        // minutes without being seconds. `used` is set after the minutes and again after the
        // seconds, so comparing it with the length refuses trailing characters.
        const int got = std::sscanf(rest.c_str(), "%2d%c%2d%n%c%2d%n", &p.Hour, &t1, &p.Minute, &used, &t2,
                                    &p.Second, &used);
        if (got < 3 || t1 != ts || (got >= 4 && t2 != ts) || got == 4 ||
            static_cast<size_t>(used) != rest.size())
            return std::nullopt;
    }
    if (!IsValidDate(p.Year, p.Month, p.Day) || p.Hour < 0 || p.Hour > 23 || p.Minute < 0 ||
        p.Minute > 59 || p.Second < 0 || p.Second > 59)
        return std::nullopt;
    return EncodeDateTime(p);
}
