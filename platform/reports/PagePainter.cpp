#include "platform/reports/PagePainter.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <QTextOption>

#include "platform/graphics/QtBridge.h"
#include "platform/reports/TextMetrics.h"

namespace {

QRectF Scaled(const TMmRect& box, double scale) {
    return QRectF(box.Left * scale, box.Top * scale, box.Width * scale, box.Height * scale);
}

// Text is set in a font this many times its size under a transform that
// shrinks it back: fonts come in whole pixels, and 10 points at 96 per inch
// (13.3 pixels) would otherwise print a fortieth narrower than on paper.
constexpr double kTextOversample = 16;

QFont OversampledFont(const TQRFont& font, double pixelsPerMm) {
    QFont q(ToQt(PrintFace(font)));
    q.setPixelSize(std::max(1, int(std::lround(PointsToMm(font.Size) * pixelsPerMm * kTextOversample))));
    q.setBold(font.Style.count(fsBold) > 0);
    q.setItalic(font.Style.count(fsItalic) > 0);
    q.setUnderline(font.Style.count(fsUnderline) > 0);
    q.setStrikeOut(font.Style.count(fsStrikeOut) > 0);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

void PaintFrame(QPainter& p, const QRectF& r, const TQRFrame& frame, double scale) {
    if (!frame.Any()) return;
    const double w = frame.Width * scale;
    QPen pen(ToQColor(frame.Color), w);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const double inset = w / 2;
    if (frame.DrawTop) p.drawLine(QPointF(r.left(), r.top() + inset), QPointF(r.right(), r.top() + inset));
    if (frame.DrawBottom) p.drawLine(QPointF(r.left(), r.bottom() - inset), QPointF(r.right(), r.bottom() - inset));
    if (frame.DrawLeft) p.drawLine(QPointF(r.left() + inset, r.top()), QPointF(r.left() + inset, r.bottom()));
    if (frame.DrawRight) p.drawLine(QPointF(r.right() - inset, r.top()), QPointF(r.right() - inset, r.bottom()));
}

// Laid out by the font's design metrics, so that a line of text is as wide
// on a screen as on paper and breaks at the same words.
QTextOption TextOption(const TPlacedItem& item) {
    Qt::Alignment alignment = Qt::AlignTop;
    switch (item.Alignment) {
        case taLeftJustify: alignment |= Qt::AlignLeft; break;
        case taCenter: alignment |= Qt::AlignHCenter; break;
        case taRightJustify: alignment |= Qt::AlignRight; break;
    }
    QTextOption option(alignment);
    option.setWrapMode(item.WordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    return option;
}

void PaintPicture(QPainter& p, const QRectF& r, const TPlacedItem& item, double scale) {
    if (!item.Picture) return;
    const QImage image = ImageOf(*item.Picture);
    if (item.StretchPicture) {
        p.drawImage(r, image);
    } else {
        const QSizeF natural(DesignPixelsToMm(image.width()) * scale, DesignPixelsToMm(image.height()) * scale);
        p.drawImage(QRectF(r.topLeft(), natural), image);
    }
}

void PaintItem(QPainter& p, const TPlacedItem& item, double scale) {
    const QRectF r = Scaled(item.Box, scale);
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    if (!item.Transparent) p.fillRect(r, ToQColor(item.Color));
    if (item.Kind == TPlacedKind::Picture) {
        PaintPicture(p, r, item, scale);
    } else if (!item.Text.empty()) {
        p.setFont(OversampledFont(item.Font, scale));
        p.setPen(ToQColor(item.Font.Color));
        p.scale(1 / kTextOversample, 1 / kTextOversample);
        const QRectF big(r.topLeft() * kTextOversample, r.size() * kTextOversample);
        p.drawText(big, ToQt(item.Text), TextOption(item));
    }
    p.restore();
    PaintFrame(p, r, item.Frame, scale);
}

}  // namespace

void PaintPage(QPainter& p, const TReportPage& page, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF sheet(0, 0, page.Width * scale, page.Length * scale);
    p.fillRect(sheet, Qt::white);
    p.setClipRect(sheet, Qt::IntersectClip);
    for (const TPlacedBand& band : page.Bands) {
        const QRectF r = Scaled(band.Box, scale);
        p.fillRect(r, ToQColor(band.Color));
        for (const TPlacedItem& item : band.Items) PaintItem(p, item, scale);
        PaintFrame(p, r, band.Frame, scale);
    }
    p.restore();
}

QImage RenderPage(const TReportPage& page, double dotsPerInch) {
    const double scale = dotsPerInch / kMmPerInch;
    QImage image(int(std::lround(page.Width * scale)), int(std::lround(page.Length * scale)), QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dotsPerInch / kMmPerInch * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintPage(p, page, scale);
    return image;
}

bool PaintPages(QPagedPaintDevice& device, const std::vector<TReportPage>& pages, int first, int last) {
    QPainter p;
    if (!p.begin(&device)) return false;
    const double scale = device.logicalDpiX() / kMmPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first) device.newPage();
        PaintPage(p, pages.at(static_cast<size_t>(i)), scale);
    }
    return p.end();
}
