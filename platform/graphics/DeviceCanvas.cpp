/*
 * Carries out canvas drawing calls on a Qt paint device, such as an image or a paged device.
 * Callers count in whole units of length, which ToDevice multiplies by scaleX_ and scaleY_ into
 * device dots. One QPainter is opened in the constructor and serves until End; drawing reaches it
 * through Painter(), which throws once it is closed. Outlined shapes load Pen and Brush into it
 * just before they draw, so a change to either shows from the next call. Text goes its own way: it
 * is laid out at a fixed resolution and scaled to the device.
 */
#include "platform/graphics/internal/DeviceCanvas.h"

#include <QLineF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/graphics/PenStyles.h"
#include "platform/graphics/internal/FaceText.h"
#include "platform/graphics/internal/PixelCanvas.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {

// Text is laid out at this resolution on every device and drawn scaled to
// the device's: a font's pixel size is whole, and rounding it at a preview's
// 96 dots would change the width of a line of text by a few per cent, so the
// preview would wrap lines the paper does not.
constexpr int kTextDotsPerInch = 1200;

// The font's height is turned from its own pixels into layout dots: a character height of 12 at 96
// to an inch becomes 12 * 1200 / 96 = 150. Hinting is off because it would fit the glyphs to the
// layout's dots, not the device's.
QFont TextFont(const TFont& font) {
    QFont f = ToQFont(font);
    f.setPixelSize(std::max(1, int(std::lround(CharacterHeight(font) * double(kTextDotsPerInch) / font.PixelsPerInch))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

QPainter::CompositionMode CompositionOfCopy(TCopyMode rop) {
    switch (rop) {
        case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
        case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
        case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
        case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

// The count per inch is checked before it divides. At 600 dots and 96 units to an inch, one unit
// is 6.25 dots.
DeviceCanvas::DeviceCanvas(QPaintDevice& device, int unitsPerInch)
    : device_(device), unitsPerInch_(unitsPerInch), scaleX_(0), scaleY_(0), painter_(std::make_unique<QPainter>()) {
    if (unitsPerInch <= 0) throw Exception(Format("A unit of length needs a positive count per inch, not %d", unitsPerInch));
    scaleX_ = device.logicalDpiX() / double(unitsPerInch);
    scaleY_ = device.logicalDpiY() / double(unitsPerInch);
    if (!painter_->begin(&device)) throw Exception("Cannot draw on the device");
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    // Keeps the font's size in points while its height is recounted in this canvas's units: -11 at
    // 96 to an inch becomes -29 at 254.
    Font->SetPixelsPerInch(unitsPerInch);
}

DeviceCanvas::~DeviceCanvas() { End(); }

// Works only on a paged device whose painter is still open; the bare Painter() call is there for
// its exception.
void DeviceCanvas::NewPage() {
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device_);
    if (!paged) throw Exception("A single page has no next page");
    Painter();
    if (!paged->newPage()) throw Exception("The device could not start a new page");
}

// May be called more than once: the destructor calls it again, and an inactive painter is left
// alone.
void DeviceCanvas::End() {
    if (painter_->isActive()) painter_->end();
}

QPainter& DeviceCanvas::Painter() const {
    if (!painter_->isActive()) throw Exception("The page has ended: nothing more can be drawn on it");
    return *painter_;
}

QPointF DeviceCanvas::ToDevice(int x, int y) const { return {x * scaleX_, y * scaleY_}; }

// Normalized, so a rectangle given with its sides swapped still covers the same area.
QRectF DeviceCanvas::ToDevice(const TRect& r) const {
    return QRectF(ToDevice(r.Left, r.Top), ToDevice(r.Right, r.Bottom)).normalized();
}

QPolygonF DeviceCanvas::ToDevice(const std::vector<TPoint>& points) const {
    QPolygonF polygon;
    for (const TPoint& p : points) polygon << ToDevice(p.x, p.y);
    return polygon;
}

// Builds the pen in device dots. A line is at least one dot wide, so that thin pens do not vanish
// on a coarse device.
QPen DeviceCanvas::DevicePen() const {
    const double width = std::max(1.0, Pen->Width * scaleX_);
    QPen pen = ToQPen(*Pen, width);
    const std::vector<int>& dashes = DashPattern(Pen->Style);
    if (!dashes.empty()) {
        // A step of the pattern is the pen's width, or a screen pixel for thinner pens.
        const double step = std::max(width, device_.logicalDpiX() / double(kScreenPixels));
        QList<qreal> pattern;
        // Qt counts dashes in pen widths, hence the division: a length of 3 with a step of 6 dots
        // and a pen 2 dots wide gives 9 widths, or 18 dots.
        for (int length : dashes) pattern << length * step / width;
        pen.setDashPattern(pattern);
    }
    return pen;
}

// The composition mode set here stays on the painter and also governs the fill of the shape drawn
// next. Only an image can combine with what is already there; other devices get plain painting.
void DeviceCanvas::PreparePen(bool sharpCorners) {
    QPainter& p = Painter();
    const bool combines = device_.devType() == QInternal::Image;
    p.setCompositionMode(combines ? CompositionOf(Pen->Mode) : QPainter::CompositionMode_SourceOver);
    QPen pen = DevicePen();
    if (sharpCorners) pen.setJoinStyle(Qt::MiterJoin);
    // Paper cannot combine, but a pen that leaves everything as it was draws nothing there either.
    if (!combines && Pen->Mode == pmNop) pen = QPen(Qt::NoPen);
    p.setPen(pen);
}

void DeviceCanvas::PrepareBrush() {
    if (Brush->Style == bsClear) Painter().setBrush(Qt::NoBrush);
    else Painter().setBrush(ToQColor(Brush->Color));
}

// Copies only from a PixelCanvas that has a surface; with another source, or with an empty or
// reversed rectangle, it draws nothing.
void DeviceCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    auto* from = dynamic_cast<PixelCanvas*>(source);
    if (!from || !from->Target().Surface() || src.Width() <= 0 || src.Height() <= 0) return;
    if (dest.Width() <= 0 || dest.Height() <= 0) return;
    // The source rectangle is in the canvas's coordinates, the surface in its own: with an origin
    // of (10, 5), a left edge of 3 is read from column 13.
    const TPoint o = from->Target().Origin();
    DrawPixels(dest, *from->Target().Surface(), Rect(src.Left + o.x, src.Top + o.y, src.Right + o.x, src.Bottom + o.y),
               CopyMode, std::nullopt);
}

void DeviceCanvas::FillRect(const TRect& r) {
    QPainter& p = Painter();
    if (Brush->Style == bsClear) return;
    // An earlier shape may have left the pen's raster operation on the painter, so the mode is set
    // anew.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(ToDevice(r), ToQColor(Brush->Color));
}

void DeviceCanvas::Rectangle(int left, int top, int right, int bottom) {
    PreparePen(true);
    PrepareBrush();
    Painter().drawRect(ToDevice(Rect(left, top, right, bottom)));
}

void DeviceCanvas::Ellipse(int left, int top, int right, int bottom) {
    PreparePen(false);
    PrepareBrush();
    Painter().drawEllipse(ToDevice(Rect(left, top, right, bottom)));
}

void DeviceCanvas::MoveTo(int x, int y) {
    PenPos = {x, y};
    // A new starting point begins the dash pattern afresh.
    dashTravel_ = 0;
}

void DeviceCanvas::LineTo(int x, int y) {
    const TPoint from = PenPos;
    PenPos = {x, y};
    PreparePen(false);
    QPainter& p = Painter();
    // The dashes go on from where the last line left them.
    QPen pen = p.pen();
    // The travel is kept in device dots but Qt takes the offset in pen widths: 30 dots travelled
    // with a pen 6 dots wide is an offset of 5.
    pen.setDashOffset(dashTravel_ / pen.widthF());
    p.setPen(pen);
    const QLineF line(ToDevice(from.x, from.y), ToDevice(x, y));
    p.drawLine(line);
    dashTravel_ += line.length();
}

void DeviceCanvas::Polyline(const std::vector<TPoint>& points) {
    PreparePen(false);
    Painter().drawPolyline(ToDevice(points));
}

void DeviceCanvas::Polygon(const std::vector<TPoint>& points) {
    PreparePen(false);
    PrepareBrush();
    Painter().drawPolygon(ToDevice(points), PolyFillMode == fmWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

// All outlines go into one path, so the fill rule sees them together: under the odd-even rule an
// outline inside another cuts a hole. Drawn one by one, the inner one would be filled.
void DeviceCanvas::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    QPainterPath figure;
    for (const std::vector<TPoint>& points : polygons) {
        if (points.empty()) continue;
        figure.addPolygon(ToDevice(points));
        figure.closeSubpath();
    }
    figure.setFillRule(PolyFillMode == fmWinding ? Qt::WindingFill : Qt::OddEvenFill);
    PreparePen(false);
    PrepareBrush();
    Painter().drawPath(figure);
}

// The box is clipped and filled first, while the painter still counts in device dots. Then the
// origin moves to the text's corner, and scaling comes last so that it does not stretch that move.
// The save and restore pair keeps the clip and the scale from later drawing.
void DeviceCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    QPainter& p = Painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRectF box = ToDevice(r);
    p.setClipRect(box, Qt::IntersectClip);
    if (Brush->Style != bsClear) p.fillRect(box, ToQColor(Brush->Color));
    p.translate(ToDevice(x, y));
    // From layout dots to device dots: a factor of 0.5 on a device of 600 dots to an inch.
    p.scale(device_.logicalDpiX() / double(kTextDotsPerInch), device_.logicalDpiY() / double(kTextDotsPerInch));
    p.setPen(ToQColor(Font->Color));
    FaceText(TextFont(*Font), ToQt(text)).Draw(p, QPointF(0, 0));
    p.restore();
}

// Measures with the same layout font that TextRect draws with, so the result does not depend on
// the device: 150 dots at 96 units to an inch give 12 units.
int DeviceCanvas::TextWidth(const String& text) const {
    const double dots = FaceText(TextFont(*Font), ToQt(text)).Advance();
    return int(std::lround(dots * unitsPerInch_ / kTextDotsPerInch));
}

int DeviceCanvas::TextHeight(const String&) const {
    return int(std::lround(FaceHeight(TextFont(*Font)) * unitsPerInch_ / kTextDotsPerInch));
}

int DeviceCanvas::TextAscent() const {
    return int(std::lround(FaceAscent(TextFont(*Font)) * unitsPerInch_ / kTextDotsPerInch));
}

// Only an image can be read back; other devices, and points outside the image, give -1. The alpha
// of the pixel is dropped.
TColor DeviceCanvas::Pixel(int x, int y) {
    if (device_.devType() != QInternal::Image) return -1;
    const auto& image = static_cast<const QImage&>(device_);
    const QPointF at = ToDevice(x, y);
    const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
    if (!image.rect().contains(pixel)) return -1;
    const QRgb c = image.pixel(pixel);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void DeviceCanvas::SetPixel(int x, int y, TColor color) {
    QPainter& p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // At least one dot each way, so the mark still shows where a unit is smaller than a dot.
    p.fillRect(QRectF(ToDevice(x, y), QSizeF(std::max(1.0, scaleX_), std::max(1.0, scaleY_))), ToQColor(color));
}

TRect DeviceCanvas::ClipRect() {
    return Rect(0, 0, int(std::lround(device_.width() / scaleX_)), int(std::lround(device_.height() / scaleY_)));
}

void DeviceCanvas::DrawPixels(const TRect& dest, const Dib& pixels, const TRect& src, TCopyMode rop,
                              std::optional<TColor> transparent) {
    QPainter& p = Painter();
    if (pixels.width == 0 || pixels.height == 0 || dest.Width() == 0 || dest.Height() == 0) return;
    // A negative width or height of dest asks for a mirrored picture. The flip is made here
    // because ToDevice normalizes the rectangle and loses the direction.
    QImage picture = ImageOf(pixels).copy(ToQt(src)).mirrored(dest.Width() < 0, dest.Height() < 0);
    if (transparent) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        // The key colour is opaque, so each pixel is compared with its alpha forced to opaque; a
        // match becomes fully transparent.
        const QRgb key = ToQColor(*transparent).rgb();
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((row[x] | 0xFF000000) == key) row[x] = 0;
        }
    }
    p.save();
    // The copy mode counts only on an image and without a transparent colour; otherwise the
    // picture is painted over what is there.
    const bool combines = device_.devType() == QInternal::Image && !transparent;
    p.setCompositionMode(combines ? CompositionOfCopy(rop) : QPainter::CompositionMode_SourceOver);
    // Enlarged pixels keep hard edges instead of blending into their neighbours.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(ToDevice(dest), picture);
    p.restore();
}

// Lets paint draw with the painter counting in canvas units. The scale is set before the clip
// because area is in those units too.
void DeviceCanvas::PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint) {
    QPainter& p = Painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.scale(scaleX_, scaleY_);
    p.setClipRect(ToQt(area), Qt::IntersectClip);
    paint(p);
    p.restore();
}
