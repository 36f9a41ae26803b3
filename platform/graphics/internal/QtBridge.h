#pragma once
// Conversions between this layer's types and Qt's, for the platform's own
// implementation files only.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Font.h"

inline QString ToQt(const String& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline String FromQt(const QString& s) { return s.toUtf8().toStdString(); }
inline QRect ToQt(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQt(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }
QColor ToQColor(TColor color);
// The characters' height in the font's pixels (a cell holds some leading too).
int CharacterHeight(const TFont& font);
// The font on the screen, in pixels of 96 to an inch.
QFont ToQFont(const TFont& font);
// The raster operation of a pen's mix mode.
QPainter::CompositionMode CompositionOf(TPenMode mode);
// The pen as QPainter strokes it, width in the painter's units (0: one pixel
// of the device); dashes scale with the width.
QPen ToQPen(const TPen& pen, qreal width);
// A 32-bit Dib seen as an image, sharing its memory.
QImage ViewOf(Dib& dib);
// Any Dib copied into a 32-bit image.
QImage ImageOf(const Dib& dib);
// A 32-bit Dib of an image (alpha dropped).
Dib DibOf(const QImage& image);
