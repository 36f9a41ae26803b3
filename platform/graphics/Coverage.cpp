#include "platform/graphics/internal/Coverage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Point (x, y) lies at the centre of pixel (x, y), nudged up and left by less
// than the rasteriser's step, so that an edge falling between two pixel
// centres gives the pixel above or left of it: a wide pen of even width then
// reaches one pixel further up than down, and a dash of n pixels covers n.
constexpr qreal kCentre = 0.5 - 1.0 / 32;

// Paints on a clear image over the box and takes every pixel it touched.
template <typename Paint>
void AddPainted(const TRect& box, std::vector<uint8_t>& covered, Paint paint) {
    if (box.Width() <= 0 || box.Height() <= 0) return;
    QImage mask(box.Width(), box.Height(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(kCentre - box.Left, kCentre - box.Top);
        paint(p);
    }
    for (int y = 0; y < box.Height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < box.Width(); ++x)
            if (qAlpha(row[x])) covered[size_t(y) * box.Width() + x] = 1;
    }
}

}  // namespace

Coverage::Coverage(const TRect& box)
    : box_(box), covered_(size_t(std::max(0, box.Width())) * std::max(0, box.Height()), 0) {}

bool Coverage::Has(int x, int y) const {
    if (x < box_.Left || x >= box_.Right || y < box_.Top || y >= box_.Bottom) return false;
    return covered_[size_t(y - box_.Top) * box_.Width() + (x - box_.Left)];
}

void Coverage::Add(int x, int y) {
    if (x < box_.Left || x >= box_.Right || y < box_.Top || y >= box_.Bottom) return;
    covered_[size_t(y - box_.Top) * box_.Width() + (x - box_.Left)] = 1;
}

void Coverage::Remove(const Coverage& other) {
    for (int y = box_.Top; y < box_.Bottom; ++y)
        for (int x = box_.Left; x < box_.Right; ++x)
            if (other.Has(x, y)) covered_[size_t(y - box_.Top) * box_.Width() + (x - box_.Left)] = 0;
}

TRect Coverage::Bounds() const {
    TRect r{box_.Right, box_.Bottom, box_.Left, box_.Top};
    for (int y = box_.Top; y < box_.Bottom; ++y)
        for (int x = box_.Left; x < box_.Right; ++x)
            if (Has(x, y)) r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r.Left < r.Right ? r : TRect{};
}

void Coverage::AddStroke(const QPainterPath& path, const QPen& pen) {
    QPen opaque(pen);
    opaque.setColor(Qt::black);
    AddPainted(box_, covered_, [&](QPainter& p) { p.strokePath(path, opaque); });
}

void Coverage::AddFill(const QPainterPath& path) {
    AddPainted(box_, covered_, [&](QPainter& p) { p.fillPath(path, Qt::black); });
}
