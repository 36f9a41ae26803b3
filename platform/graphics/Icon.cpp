#include "platform/graphics/Icon.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/QtBridge.h"

TIcon::TIcon() : image_(std::make_unique<QImage>()) {}
TIcon::~TIcon() = default;

int TIcon::Width() const { return image_->width(); }
int TIcon::Height() const { return image_->height(); }

void TIcon::Load(const String& path, const String& shownName) {
    const QString qpath = ToQt(path);
    if (!QFile::exists(qpath)) throw EFOpenError(Format("Cannot open file \"%s\": it does not exist", shownName.c_str()));
    QImageReader reader(qpath, "ico");
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(Format("\"%s\" is not a valid icon: %s", shownName.c_str(),
                                     FromQt(reader.errorString()).c_str()));
    *image_ = image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TIcon::LoadFromFile(const String& fileName) { Load(fileName, fileName); }

void TIcon::LoadFromResource(const String& name) { Load(":/" + name, name); }

void TIcon::SaveToFile(const String& fileName) const {
    if (!image_->save(ToQt(fileName), "ico"))
        throw EFOpenError(Format("Cannot write the icon file \"%s\"", fileName.c_str()));
}

void TIcon::Assign(const TIcon& other) {
    *image_ = *other.image_;
    Changed();
}

void TIcon::DrawOn(TCanvas& canvas, int x, int y) const {
    if (image_->isNull()) return;
    canvas.PaintWith(Bounds(x, y, Width(), Height()), [&](QPainter& p) { p.drawImage(x, y, *image_); });
}
