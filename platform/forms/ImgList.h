#pragma once
// A list of glyphs of one size, each drawn with its transparent colour left
// out; menus, tool bars and action lists show them by index.
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/graphics/Bitmap.h"

class QIcon;

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;
    String ClassName() const override { return "TImageList"; }

    int Width = 16;
    int Height = 16;
    int Count() const { return int(images_.size()); }

    // Copies the glyphs of a strip of the list's height, as many as its width
    // holds side by side, their pixels of colour transparent left out when
    // drawn; returns the index of the first. A strip whose width is no
    // multiple of the list's, or of another height, is refused.
    int AddMasked(const TBitmap& image, TColor transparent);
    // Draws glyph index with its top left at x, y; an index outside the list draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index) const;

private:
    friend struct FormsNative;
    // The glyph with its transparent pixels clear; an empty icon for an index outside the list.
    QIcon Icon(int index) const;

    std::vector<std::unique_ptr<TBitmap>> images_;
};
