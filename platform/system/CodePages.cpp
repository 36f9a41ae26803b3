#include "platform/system/CodePages.h"

#include <array>
#include <cstdint>

namespace {

constexpr char32_t kUndefined = 0xFFFD;

// The characters of bytes 0x80 to 0xBF of the Cyrillic page; 0xC0 to 0xFF are
// А to я in order.
constexpr std::array<char32_t, 64> kCyrillicHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, kUndefined,
    0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490,
    0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406,
    0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Bytes 0x80 to 0x9F of the Western page; 0xA0 to 0xFF are Latin-1's.
constexpr std::array<char32_t, 32> kWesternHigh = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, kUndefined, 0x017D, kUndefined, kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

char32_t CharacterOf(uint8_t byte, int codePage) {
    if (byte < 0x80) return byte;
    if (codePage == kCyrillicCodePage) return byte >= 0xC0 ? char32_t(0x0410 + (byte - 0xC0)) : kCyrillicHigh[byte - 0x80];
    return byte >= 0xA0 ? char32_t(byte) : kWesternHigh[byte - 0x80];
}

void AppendUtf8(String& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text at `at`, which moves past it; kUndefined
// for a malformed sequence, of which one byte is passed.
char32_t NextCharacter(std::string_view text, size_t& at) {
    const auto lead = uint8_t(text[at++]);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || at + size_t(more) > text.size()) return kUndefined;
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        const auto next = uint8_t(text[at + size_t(i)]);
        if ((next & 0xC0) != 0x80) return kUndefined;
        c = c << 6 | (next & 0x3F);
    }
    at += size_t(more);
    return c;
}

}  // namespace

String CodePageToUtf8(std::string_view bytes, int codePage) {
    String out;
    out.reserve(bytes.size());
    for (const char b : bytes) AppendUtf8(out, CharacterOf(uint8_t(b), codePage));
    return out;
}

std::string Utf8ToCodePage(std::string_view text, int codePage) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const char32_t c = NextCharacter(text, at);
        char byte = '?';
        for (int b = 0; b < 256; ++b)
            if (c != kUndefined && CharacterOf(uint8_t(b), codePage) == c) {
                byte = char(b);
                break;
            }
        out += byte;
    }
    return out;
}
