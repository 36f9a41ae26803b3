/*
 * Loads pictures from disk and cuts button glyphs out of them; a picture that cannot be read ends
 * the program through Fail.
 */
#include "PlainPictures.h"

#include <QBitmap>

#include "Failure.h"
#include "platform/forms/internal/KindGlyphs.h"

QPixmap PictureOf(const char* file, bool embedded) {
    // The programs hold their embedded pictures as the build drew them, in its pictures folder.
    const QString name = QString::fromUtf8(file);
    const QString path = embedded ? QStringLiteral(PICTURES_FOLDER "/") + name : name;
    QPixmap picture;
    if (!picture.load(path)) Fail("cannot read the picture " + path);
    return picture;
}

QPixmap GlyphOf(const char* file, int cell) {
    const QPixmap picture = PictureOf(file, true);
    const int side = picture.height();
    // Cells are as wide as the picture is high: in a 36 by 18 strip, cell 1 starts at x = 18.
    QPixmap glyph = picture.copy(cell * side, 0, side, side);
    const QImage image = glyph.toImage();
    // Pixels of that colour inside the drawing become transparent too.
    glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, side - 1), Qt::MaskInColor)));
    return glyph;
}

QPixmap GlyphOf(DrawnGlyph glyph) {
    return QPixmap::fromImage(KindGlyphImage(glyph == DrawnGlyph::Retry ? KindGlyph::Retry : KindGlyph::Ignore));
}
