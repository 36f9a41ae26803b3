#pragma once
// Holds one picture of any kind; files are read by their extension.
#include <functional>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"

class TPicture {
public:
    TPicture();
    ~TPicture();

    TGraphic* Graphic() const { return graphic_.get(); }
    // The picture as a bitmap; an empty bitmap takes the place of anything else.
    TBitmap* Bitmap();
    // The picture as an icon; an empty icon takes the place of anything else.
    TIcon* Icon();
    // The picture as a metafile; an empty metafile takes the place of anything else.
    TMetafile* Metafile();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // By the extension, in any case: ".bmp" (or ".dib") becomes a bitmap,
    // ".ico" an icon and ".wmf" a metafile. Another extension, or contents
    // the reader refuses, raise EInvalidGraphic naming the file, and the
    // picture stays as it was.
    void LoadFromFile(const String& fileName);
    // An embedded picture (":/<set>/<file>"), by the same extensions.
    void LoadFromResource(const String& name);
    // A copy of the bitmap, icon or metafile; null clears the picture.
    void Assign(const TBitmap* bitmap);
    void Assign(const TIcon* icon);
    void Assign(const TMetafile* metafile);
    void Clear();

    std::function<void()> OnChange;

private:
    void Take(std::unique_ptr<TGraphic> graphic);
    std::unique_ptr<TGraphic> graphic_;
};
