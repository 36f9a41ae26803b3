#include "platform/dbcontrols/NavigatorGlyphs.h"

#include <QPainter>

namespace {
const QColor kInk(0, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);
const QColor kNavy(0, 0, 128);

void Triangle(QPainter& p, int tipX, int baseX, const QColor& color = kInk) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygon({QPoint(tipX, 8), QPoint(baseX, 3), QPoint(baseX, 13)}));
}

void Bar(QPainter& p, int x) { p.fillRect(QRect(x, 3, 2, 11), kInk); }

void Draw(QPainter& p, TNavigateBtn button) {
    switch (button) {
        case nbFirst: Bar(p, 3); Triangle(p, 6, 11); break;
        case nbPrior: Triangle(p, 5, 10); break;
        case nbNext: Triangle(p, 11, 6); break;
        case nbLast: Triangle(p, 9, 4); Bar(p, 11); break;
        case nbInsert:
            p.fillRect(QRect(3, 7, 10, 2), kInk);
            p.fillRect(QRect(7, 3, 2, 10), kInk);
            break;
        case nbDelete: p.fillRect(QRect(3, 7, 10, 2), kInk); break;
        case nbEdit:
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawPolygon(QPolygon({QPoint(8, 4), QPoint(3, 11), QPoint(13, 11)}));
            break;
        case nbPost:
            p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 11), QPoint(12, 4)}));
            break;
        case nbCancel:
            p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(QPoint(4, 4), QPoint(11, 11));
            p.drawLine(QPoint(11, 4), QPoint(4, 11));
            break;
        case nbRefresh:
            p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRect(3, 3, 10, 10), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(kNavy);
            p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(12, 3), QPoint(8, 6)}));
            break;
    }
}
}  // namespace

QPixmap NavigatorGlyph(TNavigateBtn button) {
    QPixmap glyph(kNavigatorGlyphSize, kNavigatorGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Draw(painter, button);
    return glyph;
}
