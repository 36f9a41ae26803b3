#include "platform/dbcontrols/internal/NavigatorGlyphs.h"

#include <array>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/EmbeddedResource.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// In the order of TNavigateBtn.
const std::array<const char*, kNavigateButtonCount> kGlyphFiles = {
    "First.bmp", "Prior.bmp", "Next.bmp", "Last.bmp", "Insert.bmp",
    "Delete.bmp", "Edit.bmp", "Post.bmp", "Cancel.bmp", "Refresh.bmp"};
}  // namespace

String NavigatorGlyphName(TNavigateBtn button) { return String("Navigator/") + kGlyphFiles[size_t(button)]; }

QPixmap NavigatorGlyph(TNavigateBtn button) {
    const String name = NavigatorGlyphName(button);
    const QImage drawn = ImageOf(DecodeBmp(EmbeddedResource(name).Bytes(), name));
    QImage glyph = drawn.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = drawn.pixel(0, drawn.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (row[x] == ground) row[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(glyph);
}
