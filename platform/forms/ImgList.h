#pragma once
// A list of glyphs of one size, each drawn with its transparent colour left
// out; menus, tool bars and action lists show them by index.
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/graphics/Bitmap.h"

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;
    String ClassName() const override { return "TImageList"; }

    int Width = 16;
    int Height = 16;
    int Count() const { return int(images_.size()); }

    // Copies a glyph of the list's size, its pixels of colour transparent
    // left out when drawn; returns its index. A glyph of another size is refused.
    int AddMasked(const TBitmap& image, TColor transparent);
    // Draws glyph index with its top left at x, y; an index outside the list draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index) const;

private:
    std::vector<std::unique_ptr<TBitmap>> images_;
};
