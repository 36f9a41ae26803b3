#include "platform/data/CaseFold.h"

namespace {
// Reads one code point; a broken sequence reads as its first byte.
char32_t Next(const String& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (i + extra >= s.size()) extra = 0;
    char32_t c = extra ? b & (0x3F >> extra) : b;
    for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += 1 + extra;
    return c;
}

void Put(String& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The capitals folded, by ranges of code points, and how far each moves.
struct FoldRange {
    char32_t first, last;
    char32_t shift;
    char32_t except = 0;  // a code point of the range that is no letter
};
constexpr FoldRange kFoldRanges[] = {
    {'A', 'Z', 0x20},
    {0xC0, 0xDE, 0x20, 0xD7},  // Latin-1 capitals; 0xD7 is the multiplication sign
    {0x410, 0x42F, 0x20},      // А .. Я
    {0x400, 0x40F, 0x50},      // Ѐ .. Џ, Ё among them
};

char32_t Lower(char32_t c) {
    for (const FoldRange& r : kFoldRanges)
        if (c >= r.first && c <= r.last && c != r.except) return c + r.shift;
    return c;
}

// Whether `prefix` folded is where `text` folded starts (`whole`: is all of
// it), character by character without folding copies: names are compared so
// at every statement prepared and every field looked up. Code points compare
// as their UTF-8 does, so this is FoldCase(text) == FoldCase(prefix) and the like.
bool FoldedPrefix(const String& text, const String& prefix, bool whole) {
    size_t i = 0, j = 0;
    while (i < text.size() && j < prefix.size())
        if (Lower(Next(text, i)) != Lower(Next(prefix, j))) return false;
    return j == prefix.size() && (!whole || i == text.size());
}
}  // namespace

TFoldedCapitals FoldedCapitals() {
    TFoldedCapitals all;
    for (const FoldRange& r : kFoldRanges)
        for (char32_t c = r.first; c <= r.last; ++c) {
            if (c == r.except) continue;
            Put(all.Capitals, c);
            Put(all.Folded, c + r.shift);
        }
    return all;
}

String FoldCase(const String& text) {
    String out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) Put(out, Lower(Next(text, i)));
    return out;
}

bool SameTextFolded(const String& a, const String& b) { return FoldedPrefix(a, b, true); }

bool StartsWithFolded(const String& text, const String& prefix) { return FoldedPrefix(text, prefix, false); }

// Text wholly in ASCII (as many characters as bytes) is folded by lower(),
// which every SQLite folds alike there. Other text steps through its
// characters, the shifts of kFoldRanges on unicode() and char() and the other
// characters as they are: exact, but some fifty times slower, and nested
// replace() calls would overflow SQLite's parser long before they covered
// every capital. Null stays null.
String FoldCaseSql(const String& expression) {
    const String x = "(" + expression + ")";
    const String character = "substr(" + x + ", dl_at, 1)", code = "unicode(" + character + ")";
    String lower = "CASE";
    for (const FoldRange& r : kFoldRanges) {
        lower += Format(" WHEN %s BETWEEN %u AND %u", code.c_str(), unsigned(r.first), unsigned(r.last));
        if (r.except) lower += Format(" AND %s <> %u", code.c_str(), unsigned(r.except));
        lower += Format(" THEN char(%s + %u)", code.c_str(), unsigned(r.shift));
    }
    lower += " ELSE " + character + " END";
    const String stepped =
        "(WITH RECURSIVE dl_fold_steps(dl_at, dl_folded) AS (SELECT 1, '' WHERE " + x +
        " IS NOT NULL UNION ALL SELECT dl_at + 1, dl_folded || " + lower + " FROM dl_fold_steps WHERE dl_at <= length(" +
        x + ")) SELECT dl_folded FROM dl_fold_steps WHERE dl_at = length(" + x + ") + 1)";
    return "(CASE WHEN length(" + x + ") = length(CAST(" + x + " AS BLOB)) THEN lower(" + x + ") ELSE " + stepped +
           " END)";
}
