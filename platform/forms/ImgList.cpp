/*
 * Cuts bitmap strips into glyphs of one size and hands them out by index. AddMasked stores each
 * glyph as a bitmap with its own transparent colour. Draw leaves the masking to that bitmap, while
 * Icon turns the colour into alpha itself.
 */
#include "platform/forms/ImgList.h"

#include <QIcon>
#include <QPixmap>

#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/internal/QtBridge.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

// Returns the index of the first glyph added. With Width 16 and two glyphs already held, a strip
// 48 wide is cut at 0, 16 and 32 into glyphs 2 to 4, and the result is 2.
int TImageList::AddMasked(const TBitmap& image, TColor transparent) {
    if (image.Height() != Height || image.Width() < Width || image.Width() % Width != 0)
        throw EInvalidGraphic("Invalid image size: a strip of " + std::to_string(image.Width()) + " × " +
                              std::to_string(image.Height()) + " for a list of " + std::to_string(Width) + " × " +
                              std::to_string(Height));
    const int first = Count();
    const QImage strip = ImageOf(image.Pixels());
    for (int left = 0; left < image.Width(); left += Width) {
        auto glyph = std::make_unique<TBitmap>();
        glyph->SetPixels(DibOf(strip.copy(left, 0, Width, Height)));
        glyph->Transparent = true;
        glyph->TransparentColor = transparent;
        images_.push_back(std::move(glyph));
    }
    return first;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
    // An index outside the list, such as -1, draws nothing.
    if (index < 0 || index >= Count()) return;
    canvas.Draw(x, y, images_[size_t(index)].get());
}

QIcon FormsNative::Icon(const TImageList& images, int index) { return images.Icon(index); }

QIcon TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return {};
    const TBitmap& glyph = *images_[size_t(index)];
    QImage image = ImageOf(glyph.Pixels()).convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off so that pixels match on colour alone; matches become fully transparent,
    // the rest fully opaque whatever alpha they had.
    const QRgb key = ToQColor(glyph.TransparentColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) == key ? qRgba(0, 0, 0, 0) : (row[x] | 0xFF000000);
    }
    return QIcon(QPixmap::fromImage(image));
}
