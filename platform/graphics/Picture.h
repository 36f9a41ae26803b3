#pragma once
// Holds one picture of any kind; files are read by their extension.
#include <functional>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"

class TPicture {
public:
    TPicture();
    ~TPicture();

    TGraphic* Graphic() const { return graphic_.get(); }
    // The picture as a bitmap; an empty bitmap takes the place of anything else.
    TBitmap* Bitmap();
    // The picture as an icon; an empty icon takes the place of anything else.
    TIcon* Icon();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // ".bmp" becomes a bitmap and ".ico" an icon; other extensions are refused.
    void LoadFromFile(const String& fileName);
    // An embedded bitmap or icon (":/<set>/<file>").
    void LoadFromResource(const String& name);
    // A copy of the bitmap or icon; null clears the picture.
    void Assign(const TBitmap* bitmap);
    void Assign(const TIcon* icon);
    void Clear();

    std::function<void()> OnChange;

private:
    void Take(std::unique_ptr<TGraphic> graphic);
    std::unique_ptr<TGraphic> graphic_;
};
