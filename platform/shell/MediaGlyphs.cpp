#include "platform/shell/MediaGlyphs.h"

#include <QPainter>

namespace {
const QColor kInk(0, 0, 0);
const QColor kRecordRed(192, 0, 0);

void Polygon(QPainter& p, std::initializer_list<QPoint> points, const QColor& color = kInk) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygon(points));
}

// A triangle pointing right (tip right of base) or left, 5 wide, rows 3 to 13.
void Arrow(QPainter& p, int baseX, int tipX) { Polygon(p, {QPoint(baseX, 3), QPoint(tipX, 8), QPoint(baseX, 13)}); }
void Bar(QPainter& p, int x, int width = 2) { p.fillRect(QRect(x, 3, width, 11), kInk); }

void Draw(QPainter& p, TMPBtnType button) {
    switch (button) {
        case btPlay: Arrow(p, 5, 11); break;
        case btPause: Bar(p, 4, 3); Bar(p, 9, 3); break;
        case btStop: p.fillRect(QRect(4, 4, 9, 9), kInk); break;
        case btNext: Arrow(p, 2, 7); Arrow(p, 7, 12); Bar(p, 12); break;
        case btPrev: Bar(p, 2); Arrow(p, 9, 4); Arrow(p, 14, 9); break;
        case btStep: Arrow(p, 4, 9); Bar(p, 10); break;
        case btBack: Bar(p, 5); Arrow(p, 12, 7); break;
        case btRecord:
            p.setPen(Qt::NoPen);
            p.setBrush(kRecordRed);
            p.drawEllipse(QRect(4, 4, 8, 8));
            break;
        case btEject:
            Polygon(p, {QPoint(3, 9), QPoint(8, 3), QPoint(13, 9)});
            p.fillRect(QRect(3, 11, 11, 2), kInk);
            break;
    }
}
}  // namespace

QPixmap MediaGlyph(TMPBtnType button) {
    QPixmap glyph(kMediaGlyphSize, kMediaGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Draw(painter, button);
    return glyph;
}
