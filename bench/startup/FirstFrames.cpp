// The first frames StarBurst and SineFlow compute before they first paint:
// one step of the stars out of the field's centre on black, and the plasma
// at its starting phases, each pixel from a table of sines.
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>

#include "PlainPictures.h"

namespace {
constexpr int kStars = 60;
constexpr int kMostSpeed = 5, kMostDiameter = 5;

QImage Stars(QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    QRandomGenerator& random = *QRandomGenerator::global();
    const QPoint centre(size.width() / 2, size.height() / 2);
    for (int i = 0; i < kStars; ++i) {
        const int speed = random.bounded(1, kMostSpeed + 1);
        const int diameter = random.bounded(1, kMostDiameter + 1);
        const double angle = 2 * M_PI * i / kStars;
        const QPoint at(centre.x() + int(speed * std::sin(angle)), centre.y() + int(speed * std::cos(angle)));
        painter.drawEllipse(QRect(at, QSize(diameter, diameter)));
    }
    return frame;
}

QImage Plasma(QSize size) {
    unsigned char sine[256];
    for (int i = 0; i < 256; ++i) sine[i] = static_cast<unsigned char>((std::sin(2 * M_PI * i / 255) + 1) * 32);
    QImage frame(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int v = sine[(2 * y) & 255] + sine[y & 255] + sine[x & 255] + sine[(7 * x) & 255];
            row[x] = qRgb(255 - v, v, v / 2 + 128);
        }
    }
    return frame;
}
}  // namespace

QImage ComputedFrame(Computed kind, QSize size) {
    switch (kind) {
        case Computed::None: return {};
        case Computed::Stars: return Stars(size);
        case Computed::Plasma: return Plasma(size);
    }
    return {};
}
