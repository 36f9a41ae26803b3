#include "platform/graphics/SymbolFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <string>

namespace {
const char* const kWingdings = "Wingdings";
// A Wingdings-compatible font under a free licence (fonts-wine), off the
// fontconfig path.
const char* const kWingdingsFile = "/usr/share/wine/fonts/wingding.ttf";

// The Cyrillic code page's letters above 0x7F that programs write captions in.
constexpr char16_t kFirstCyrillicLetter = u'А';  // 0xC0, then in order to я at 0xFF
constexpr unsigned kFirstCyrillicCode = 0xC0;

unsigned CodeOf(char32_t c) {
    if (c < 0x80) return c;
    if (c >= kFirstCyrillicLetter && c < kFirstCyrillicLetter + 64) return kFirstCyrillicCode + (c - kFirstCyrillicLetter);
    if (c == U'Ё') return 0xA8;
    if (c == U'ё') return 0xB8;
    return c;  // not in the code page: the character itself
}
}  // namespace

bool IsSymbolFont(const String& name) { return name == kWingdings; }

String SymbolFontFace(const String& name) {
    static const QString face = [] {
        const int id = QFontDatabase::addApplicationFont(kWingdingsFile);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString(kWingdings) : families.first();
    }();
    return IsSymbolFont(name) ? face.toStdString() : name;
}

String SymbolCodes(const String& text) {
    std::u32string codes;
    for (const char32_t c : QString::fromStdString(text).toUcs4()) codes.push_back(char32_t(CodeOf(c)));
    return QString::fromUcs4(codes.data(), qsizetype(codes.size())).toStdString();
}
