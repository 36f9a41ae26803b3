/*
 * Keeps an icon as one 32-bit QImage with opacity, which drawing, saving and the size all read.
 * Bytes from a file or an embedded resource both go through Load, which decodes completely before
 * it replaces the held image, so a refused icon leaves the old one in place and never reaches
 * Changed.
 */
#include "platform/graphics/Icon.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/EmbeddedResource.h"
#include "platform/graphics/IcoCodec.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"
#include "platform/system/Files.h"

TIcon::TIcon() : image_(std::make_unique<QImage>()) {}
TIcon::~TIcon() = default;

int TIcon::Width() const { return image_->width(); }
int TIcon::Height() const { return image_->height(); }

void TIcon::Load(std::span<const uint8_t> bytes, const String& shownName) {
    const Dib picture = DecodeIco(bytes, shownName);
    // Our pixels are blue, green, red and opacity, as the 32-bit image keeps them.
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    // Both sides hold 4 bytes a pixel, so a picture 32 wide copies 128 bytes for each row.
    for (int y = 0; y < picture.height; ++y) std::copy_n(picture.Row(y), picture.Stride(), image.scanLine(y));
    *image_ = image;
    Changed();
}

void TIcon::LoadFromFile(const String& fileName) { Load(ReadWholeFile(fileName, kIcoMaxFileSize), fileName); }

void TIcon::LoadFromResource(const String& name) { Load(EmbeddedResource(name).Bytes(), name); }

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
    // Swapped edges are put in order, so a dest of (40, 40, 8, 8) draws as (8, 8, 40, 40), not
    // mirrored.
    const TRect area = Rect(std::min(dest.Left, dest.Right), std::min(dest.Top, dest.Bottom),
                            std::max(dest.Left, dest.Right), std::max(dest.Top, dest.Bottom));
    GraphicsNative::PaintWith(canvas, area, [&](QPainter& p) { p.drawImage(ToQt(area), *image_); });
}
