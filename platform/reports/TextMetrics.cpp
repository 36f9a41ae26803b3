/*
 * Resolves a report font to an installed face, measures the text at one large fixed size and
 * scales that width to the font's own size.
 */
#include "platform/reports/TextMetrics.h"

#include <QFont>

#include "platform/graphics/internal/FaceText.h"
#include "platform/graphics/internal/QtBridge.h"
#include "platform/reports/Measure.h"

namespace {
// Measured at an em this many pixels high, unhinted, then scaled to the size.
constexpr int kMeasuringEm = 1000;
}

String PrintFace(const TQRFont& font) { return ResolveFontFace(font.Name); }

double TextWidthMm(const TQRFont& font, const String& text) {
    QFont q(ToQt(PrintFace(font)));
    q.setPixelSize(kMeasuringEm);
    q.setBold(font.Style.count(fsBold) > 0);
    q.setItalic(font.Style.count(fsItalic) > 0);
    q.setHintingPreference(QFont::PreferNoHinting);
    const double width = FaceText(q, ToQt(text)).Advance();
    // A width of 2500 is 2.5 ems; at 10 points that is 25 points, about 8.82 mm.
    return width / kMeasuringEm * PointsToMm(font.Size);
}
