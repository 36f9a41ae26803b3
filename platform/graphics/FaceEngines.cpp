#include "platform/graphics/internal/FaceEngines.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {

// A face as first loaded, and the sizes made of it so far: they are kept, so
// that the glyphs rasterised at a size stay ready for the next paint.
struct Face {
    QRawFont loaded;
    bool standsForTheFont = false;
    QHash<qreal, QRawFont> sizes;
};

// Keyed by the font without what a face does not depend on: size and lines.
QHash<QFont, Face>& Faces() {
    static QHash<QFont, Face> faces;
    return faces;
}

QFont FaceKey(const QFont& font) {
    QFont key = font;
    key.setPixelSize(1);
    key.setUnderline(false);
    key.setOverline(false);
    key.setStrikeOut(false);
    return key;
}

void ReleaseFaces() { Faces().clear(); }

// Whether the face is an outline face that has the font's weight and slant
// itself, as the font database knows it.
bool StandsFor(const QRawFont& face, const QFont& font) {
    if (!face.isValid()) return false;
    const QString family = face.familyName(), style = face.styleName();
    if (!QFontDatabase::isSmoothlyScalable(family, style)) return false;
    const bool wantsBold = font.weight() >= QFont::Bold, wantsSlant = font.style() != QFont::StyleNormal;
    return (!wantsBold || QFontDatabase::weight(family, style) >= QFont::Bold) &&
           (!wantsSlant || QFontDatabase::italic(family, style));
}

Face& FaceOf(const QFont& font) {
    QHash<QFont, Face>& faces = Faces();
    const QFont key = FaceKey(font);
    auto it = faces.find(key);
    if (it != faces.end()) return *it;
    if (faces.isEmpty()) qAddPostRoutine(ReleaseFaces);  // engines go with the application
    Face face;
    face.loaded = QRawFont::fromFont(font);
    face.standsForTheFont = StandsFor(face.loaded, font);
    return *faces.insert(key, face);
}

}  // namespace

std::optional<QRawFont> FaceAtSize(const QFont& font) {
    const qreal size = font.pixelSize();
    if (size <= 0) return std::nullopt;
    Face& face = FaceOf(font);
    if (!face.standsForTheFont) return std::nullopt;
    if (face.loaded.pixelSize() == size) return face.loaded;
    auto sized = face.sizes.constFind(size);
    if (sized != face.sizes.constEnd()) return *sized;
    QRawFont raw = face.loaded;
    raw.setPixelSize(size);
    if (!raw.isValid()) return std::nullopt;
    face.sizes.insert(size, raw);
    return raw;
}
