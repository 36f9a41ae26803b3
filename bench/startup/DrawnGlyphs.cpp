// The glyphs of the kinds of button the programs' buttons draw themselves:
// 18 pixels square on a transparent ground, without antialiasing.
#include <QPainter>

#include "PlainPictures.h"

namespace {
constexpr int kGlyphSize = 18;
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);

QPen Stroke(const QColor& color, int width) { return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }

void ArrowHead(QPainter& painter, const QPolygon& triangle) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawPolygon(triangle);
}
}  // namespace

QPixmap GlyphOf(DrawnGlyph glyph) {
    QPixmap picture(kGlyphSize, kGlyphSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    switch (glyph) {
        case DrawnGlyph::None: break;
        case DrawnGlyph::Retry:  // a turning arrow
            painter.setPen(Stroke(kGreen, 3));
            painter.drawArc(QRect(3, 3, 12, 12), 60 * 16, 270 * 16);
            ArrowHead(painter, QPolygon({QPoint(10, 0), QPoint(16, 3), QPoint(10, 7)}));
            break;
        case DrawnGlyph::Ignore:  // a leap over a bar
            painter.fillRect(QRect(8, 8, 3, 9), kRed);
            painter.setPen(Stroke(kGreen, 2));
            painter.drawArc(QRect(2, 3, 13, 24), 20 * 16, 160 * 16);
            ArrowHead(painter, QPolygon({QPoint(12, 10), QPoint(17, 9), QPoint(15, 15)}));
            break;
    }
    return picture;
}
