#pragma once
// A font as the programs describe it: a face name and a height in pixels of
// the surface it is meant for (the screen's 96 to an inch, or a device
// canvas's unit of length), so its size in points is known everywhere.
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
    // How many of Height's pixels make an inch.
    int PixelsPerInch = 96;

    // Size in points, rounded.
    int Size() const { return ((Height < 0 ? -Height : Height) * 72 + PixelsPerInch / 2) / PixelsPerInch; }
    void SetSize(int points) { Height = -(points * PixelsPerInch + 36) / 72; }
    // Keeps the size: the height is counted anew in pixels of this many to an inch.
    void SetPixelsPerInch(int pixelsPerInch) {
        Height = (Height * pixelsPerInch + (Height < 0 ? -1 : 1) * PixelsPerInch / 2) / PixelsPerInch;
        PixelsPerInch = pixelsPerInch;
    }
    bool operator==(const TFont&) const = default;
};

// The installed face that stands for a requested one.
String ResolveFontFace(const String& name);
