#pragma once
// The pictures the kinds of bit button draw themselves, 18 pixels square on a
// transparent ground, without antialiasing. Qt alone, so that a window built
// without the platform can show the same glyphs.
#include <QImage>

enum class KindGlyph { OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };

inline constexpr int kKindGlyphSize = 18;

QImage KindGlyphImage(KindGlyph glyph);
