#pragma once
// What a test reads of a bar of tool buttons (the navigator's, the media
// player's): the tip a button shows, and whether it shows its generated glyph.
#include <QImage>

#include "platform/system/SysUtils.h"

class QToolButton;
class TWinControl;
struct TRect;

// The tip a button shows when the mouse rests on it, empty for none.
String TipOver(QToolButton* button);

// A generated glyph as drawn: its pixels and its ground colour, that of the
// lower-left pixel.
struct DrawnGlyph {
    QImage pixels;
    QRgb ground;
};

// The embedded glyph `name` ("Navigator/Next.bmp").
DrawnGlyph DrawnGlyphOf(const String& name);
// Whether the glyph's every pixel but its ground shows somewhere in `shown`
// (a 32-bit image of a button as drawn).
bool ShowsGlyph(const QImage& shown, const DrawnGlyph& glyph);
// The part `bounds` of the bar's window (a button's), as drawn now in 32 bits.
QImage ShownPart(const TWinControl& bar, const TRect& bounds);
