#include "PlainPictures.h"

#include "Failure.h"

QPixmap PictureOf(const char* file, bool embedded) {
    // The programs hold their embedded pictures as the build drew them, in its pictures folder.
    const QString path = embedded ? QStringLiteral(PICTURES_FOLDER "/") + QString::fromUtf8(file) : QString::fromUtf8(file);
    QPixmap picture;
    if (!picture.load(path)) Fail("cannot read the picture " + path);
    return picture;
}
