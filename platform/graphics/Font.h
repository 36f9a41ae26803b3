#pragma once
// A font as the programs describe it: a face name and a height in pixels.
#include <set>
#include <utility>

#include "platform/graphics/Colors.h"
#include "platform/system/SysUtils.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = std::set<TFontStyle>;

inline constexpr int DEFAULT_CHARSET = 1;

struct TFont {
    TFont() = default;
    TFont(String name, int height, TColor color = clWindowText, TFontStyles style = {}, int charset = DEFAULT_CHARSET)
        : Name(std::move(name)), Height(height), Color(color), Style(std::move(style)), Charset(charset) {}

    String Name = "MS Sans Serif";
    // Negative: the characters' height in pixels; positive: the cell's height.
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style;
    int Charset = DEFAULT_CHARSET;

    // Size in points at 96 pixels per inch.
    int Size() const { return (Height < 0 ? -Height : Height) * 72 / 96; }
    void SetSize(int points) { Height = -(points * 96 + 36) / 72; }
    bool operator==(const TFont&) const = default;
};

// The installed face that stands for a requested one.
String ResolveFontFace(const String& name);
