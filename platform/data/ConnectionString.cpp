/*
 * Splits a connection text into key and value pairs in one pass of the constructor, from left to
 * right, and answers lookups from the list that pass leaves. Keys and plain values lose the blanks
 * around them, while quoted values keep theirs. Value returns the first pair whose key matches, so
 * the earliest of a repeated key counts.
 */
#include "platform/data/ConnectionString.h"

#include "platform/data/CaseFold.h"
#include "platform/data/DBError.h"

namespace {
const char* kBadText = "Строка подключения не читается (%s): %s";

String Trimmed(const String& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == String::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

TConnectionString::TConnectionString(const String& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto equals = text.find('=', i);
        const auto semicolon = text.find(';', i);
        // A semicolon ahead of the next equals sign ends a part that has no key: a blank one, as
        // in ";;" or after the closing semicolon, is skipped, any other is refused.
        if (equals == String::npos || (semicolon != String::npos && semicolon < equals)) {
            if (!Trimmed(text.substr(i, semicolon == String::npos ? String::npos : semicolon - i)).empty())
                throw EDatabaseError(Format(kBadText, "нет знака =", text.c_str()));
            if (semicolon == String::npos) break;
            i = semicolon + 1;
            continue;
        }
        const String key = Trimmed(text.substr(i, equals - i));
        size_t j = text.find_first_not_of(" \t", equals + 1);
        String value;
        if (j != String::npos && (text[j] == '"' || text[j] == '{')) {
            const char close = text[j] == '"' ? '"' : '}';
            for (++j;; ++j) {
                if (j >= text.size()) throw EDatabaseError(Format(kBadText, "кавычка не закрыта", text.c_str()));
                if (text[j] != close) {
                    value += text[j];
                } else if (j + 1 < text.size() && text[j + 1] == close) {
                    value += close;
                    ++j;
                } else {
                    break;
                }
            }
            // j stands on the closing mark, so semicolons inside the value are already behind this
            // search.
            const auto end = text.find(';', j);
            i = end == String::npos ? text.size() : end + 1;
        } else {
            const auto end = text.find(';', equals);
            value = Trimmed(text.substr(equals + 1, end == String::npos ? String::npos : end - equals - 1));
            i = end == String::npos ? text.size() : end + 1;
        }
        keys_.emplace_back(key, value);
    }
}

std::optional<String> TConnectionString::Value(const String& key) const {
    for (const auto& [k, v] : keys_)
        if (SameTextFolded(k, key)) return v;
    return std::nullopt;
}
