/*
 * Draws the picture for each kind at fixed pixel coordinates. KindGlyphImage prepares a
 * transparent image and a painter, and DrawGlyph picks the strokes by kind, sharing the tick,
 * cross and arrow head helpers. Pen and brush stay set on the painter from one step to the next,
 * so each fill with a brush resets it to none; otherwise later outlines would be filled too.
 */
#include "platform/forms/internal/KindGlyphs.h"

#include <QPainter>

namespace {
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kDoor(128, 96, 0);
const QColor kKnob(255, 224, 0);

// Square caps carry a line half its width past its end points, so strokes reach further than their
// coordinates say.
QPen Stroke(const QColor& color, int width) { return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }

// The offsets shift the whole tick: with 1, 1 it runs from 4, 10 through 7, 13 to 14, 5.
void Check(QPainter& p, int dx, int dy) {
    p.setPen(Stroke(kGreen, 3));
    p.drawPolyline(QPolygon({QPoint(3 + dx, 9 + dy), QPoint(6 + dx, 12 + dy), QPoint(13 + dx, 4 + dy)}));
}

void Cross(QPainter& p, const QColor& color, int width, const QRect& box) {
    p.setPen(Stroke(color, width));
    // A QRect's far corner lies inside it: a box at 4, 4 of size 9 gives a diagonal from 4, 4 to
    // 12, 12.
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void ArrowHead(QPainter& p, const QColor& color, const QPolygon& triangle) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(triangle);
    p.setBrush(Qt::NoBrush);
}

// Each kind's picture, drawn on a transparent ground without antialiasing.
void DrawGlyph(QPainter& p, KindGlyph glyph) {
    switch (glyph) {
        case KindGlyph::OK: Check(p, 1, 1); break;
        case KindGlyph::Yes:
            p.setPen(Stroke(kGreen, 1));
            p.drawEllipse(QRect(1, 1, 15, 15));
            Check(p, 1, 1);
            break;
        case KindGlyph::All:
            Check(p, -1, 2);
            Check(p, 3, -1);
            break;
        case KindGlyph::Cancel: Cross(p, kRed, 3, QRect(4, 4, 9, 9)); break;
        case KindGlyph::Abort:
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(QRect(1, 1, 15, 15));
            p.setBrush(Qt::NoBrush);
            Cross(p, Qt::white, 2, QRect(5, 5, 7, 7));
            break;
        case KindGlyph::No:
            p.setPen(Stroke(kRed, 2));
            p.drawEllipse(QRect(2, 2, 13, 13));
            p.drawLine(QPoint(5, 5), QPoint(13, 13));
            break;
        case KindGlyph::Help:
            p.setPen(Stroke(kNavy, 3));
            // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The
            // negative span runs clockwise from the left over the top and ends 70 degrees below
            // three o'clock.
            p.drawArc(QRect(5, 2, 8, 7), 180 * 16, -250 * 16);
            p.drawLine(QPoint(9, 9), QPoint(9, 11));
            p.fillRect(QRect(8, 14, 3, 3), kNavy);
            break;
        case KindGlyph::Close:
            p.fillRect(QRect(5, 2, 8, 14), kDoor);
            p.setPen(Stroke(Qt::black, 1));
            // An outline drawn with a 1 pixel pen is one pixel larger than its rectangle: it
            // covers 4 to 13 across and 1 to 16 down, just around the filled panel.
            p.drawRect(QRect(4, 1, 9, 15));
            p.fillRect(QRect(10, 8, 2, 2), kKnob);
            break;
        case KindGlyph::Retry:
            p.setPen(Stroke(kGreen, 3));
            // The arc runs from 60 to 330 degrees, leaving a quarter open on the right; the arrow
            // head sits on its 60 degree end.
            p.drawArc(QRect(3, 3, 12, 12), 60 * 16, 270 * 16);
            ArrowHead(p, kGreen, QPolygon({QPoint(10, 0), QPoint(16, 3), QPoint(10, 7)}));
            break;
        case KindGlyph::Ignore:
            // a leap over a bar
            p.fillRect(QRect(8, 8, 3, 9), kRed);
            p.setPen(Stroke(kGreen, 2));
            // Only the upper part of a tall ellipse is drawn; its lower half would reach below the
            // image.
            p.drawArc(QRect(2, 3, 13, 24), 20 * 16, 160 * 16);
            ArrowHead(p, kGreen, QPolygon({QPoint(12, 10), QPoint(17, 9), QPoint(15, 15)}));
            break;
    }
}

}  // namespace

QImage KindGlyphImage(KindGlyph glyph) {
    QImage image(kKindGlyphSize, kKindGlyphSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawGlyph(painter, glyph);
    return image;
}
