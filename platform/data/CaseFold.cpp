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

char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А .. Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ .. Џ, Ё among them
    return c;
}
}  // namespace

String FoldCase(const String& text) {
    String out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) Put(out, Lower(Next(text, i)));
    return out;
}

bool SameTextFolded(const String& a, const String& b) { return FoldCase(a) == FoldCase(b); }

bool StartsWithFolded(const String& text, const String& prefix) {
    const String t = FoldCase(text), p = FoldCase(prefix);
    return t.compare(0, p.size(), p) == 0;
}
