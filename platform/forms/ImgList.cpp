#include "platform/forms/ImgList.h"

#include "platform/graphics/Canvas.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

int TImageList::AddMasked(const TBitmap& image, TColor transparent) {
    if (image.Width() != Width || image.Height() != Height)
        throw EInvalidGraphic("Invalid image size: a glyph of " + std::to_string(image.Width()) + " × " +
                              std::to_string(image.Height()) + " in a list of " + std::to_string(Width) + " × " +
                              std::to_string(Height));
    auto glyph = std::make_unique<TBitmap>();
    glyph->Assign(image);
    glyph->Transparent = true;
    glyph->TransparentColor = transparent;
    images_.push_back(std::move(glyph));
    return Count() - 1;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    canvas.Draw(x, y, images_[size_t(index)].get());
}
