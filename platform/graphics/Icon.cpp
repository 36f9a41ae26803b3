#include "platform/graphics/Icon.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/QtBridge.h"
#include "platform/system/Files.h"

namespace {
// Far more than an icon file of every size and depth needs.
constexpr uint64_t kIconMaxFileSize = 16 << 20;
}  // namespace

TIcon::TIcon() : image_(std::make_unique<QImage>()) {}
TIcon::~TIcon() = default;

int TIcon::Width() const { return image_->width(); }
int TIcon::Height() const { return image_->height(); }

void TIcon::Load(QIODevice& device, const String& shownName) {
    QImageReader reader(&device, "ico");
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(Format("\"%s\" is not a valid icon: %s", shownName.c_str(),
                                     FromQt(reader.errorString()).c_str()));
    *image_ = image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TIcon::LoadFromFile(const String& fileName) {
    const std::vector<uint8_t> bytes = ReadWholeFile(fileName, kIconMaxFileSize);
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Load(buffer, fileName);
}

void TIcon::LoadFromResource(const String& name) {
    QFile resource(ToQt(":/" + name));
    if (!resource.open(QIODevice::ReadOnly))
        throw EFOpenError(Format("Cannot open file \"%s\": it does not exist", name.c_str()));
    Load(resource, name);
}

void TIcon::SaveToFile(const String& fileName) const {
    if (!image_->save(ToQt(fileName), "ico"))
        throw EFOpenError(Format("Cannot write the icon file \"%s\"", fileName.c_str()));
}

void TIcon::Assign(const TIcon& other) {
    *image_ = *other.image_;
    Changed();
}

void TIcon::DrawOn(TCanvas& canvas, const TRect& dest) const {
    if (image_->isNull()) return;
    const TRect area = Rect(std::min(dest.Left, dest.Right), std::min(dest.Top, dest.Bottom),
                            std::max(dest.Left, dest.Right), std::max(dest.Top, dest.Bottom));
    canvas.PaintWith(area, [&](QPainter& p) { p.drawImage(ToQt(area), *image_); });
}
