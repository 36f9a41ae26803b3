/*
 * Turns an embedded BMP resource into a pixmap with a see-through ground, the bottom-left pixel of
 * the picture deciding which colour is the ground.
 */
#include "platform/graphics/internal/ButtonGlyph.h"

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/EmbeddedResource.h"
#include "platform/graphics/internal/QtBridge.h"

QPixmap ButtonGlyph(const String& name) {
    const QImage drawn = ImageOf(DecodeBmp(EmbeddedResource(name).Bytes(), name));
    QImage glyph = drawn.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = drawn.pixel(0, drawn.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        // Every exact match is cleared, even one enclosed by the drawing; near shades stay.
        for (int x = 0; x < glyph.width(); ++x)
            if (row[x] == ground) row[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(glyph);
}
