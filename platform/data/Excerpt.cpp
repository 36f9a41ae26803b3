/*
 * Makes a short quoted piece of arbitrary bytes for a message. QuotedExcerpt walks the text, asks
 * DecodeUtf8 for the next character and Printable whether it may be shown, and escapes one byte
 * whenever either says no. Each round moves forward by at least one byte, so damaged text cannot
 * stall it.
 */
#include "platform/data/Excerpt.h"

#include <cstdint>

namespace {
// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when there is none.
size_t DecodeUtf8(const String& text, size_t at, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
    else return 0;
    // Checked before the following bytes are read, so a sequence cut off by the end of the text is
    // refused, not read past it.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // An overlong form is refused too: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

// Shows as itself: no control character, line or paragraph separator, or mark
// that changes the direction of what follows.
bool Printable(uint32_t code) {
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
    if (code == 0x2028 || code == 0x2029) return false;
    if ((code >= 0x200E && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))
        return false;
    return code != 0xFEFF;
}
}  // namespace

String QuotedExcerpt(const String& text, size_t characters) {
    String out = "\"";
    size_t shown = 0, at = 0;
    for (; at < text.size() && shown < characters; ++shown) {
        uint32_t code = 0;
        const size_t length = DecodeUtf8(text, at, code);
        if (length > 0 && Printable(code)) {
            out += code == '\\' ? String("\\\\") : text.substr(at, length);
            at += length;
        } else {
            // Escapes a single byte and tries again at the next. The mark U+200E thus becomes
            // \xE2\x80\x8E and uses up three of the allowed characters.
            out += Format("\\x%02X", static_cast<unsigned char>(text[at]));
            ++at;
        }
    }
    return out + (at < text.size() ? "…\"" : "\"");
}
