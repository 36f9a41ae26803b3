/*
 * Shows a picture in a control and lends out its bitmap canvas for drawing. Changes to the picture
 * reach PictureChanged through OnChange, which may resize the control and then asks for a repaint.
 * Paint reads the stretch and center flags afresh each time.
 */
#include "platform/forms/Image.h"

#include "platform/forms/WinControl.h"
#include "platform/graphics/PixelOps.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    picture_->OnChange = [this] { PictureChanged(); };
}

// The handler captures this, so it is detached before the members are destroyed.
TImage::~TImage() { picture_->OnChange = nullptr; }

TCanvas* TImage::Canvas() {
    TGraphic* graphic = picture_->Graphic();
    if (graphic && !dynamic_cast<TBitmap*>(graphic))
        throw Exception("Can only modify an image if it contains a bitmap");
    TBitmap* bitmap = picture_->Bitmap();
    if (bitmap->Empty()) {
        bitmap->SetPixelFormat(pfScreen);
        bitmap->SetSize(Width(), Height());
        // Until something is drawn on it, the new canvas shows what lies under it.
        Dib& dib = bitmap->Pixels();
        const uint32_t ground = pixels::FromColor(dib, ColorToRGB(Parent() ? Parent()->Color() : Color()));
        for (int y = 0; y < dib.height; ++y)
            for (int x = 0; x < dib.width; ++x) pixels::Set(dib, x, y, ground);
    }
    return bitmap->Canvas();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void TImage::PictureChanged() {
    // An empty picture has no size to adopt, so the control keeps its bounds.
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    Invalidate();
}

void TImage::Paint() {
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    // Qualified because TImage::Canvas is the picture's bitmap, not the surface to paint on.
    TCanvas* canvas = TGraphicControl::Canvas();
    canvas->CopyMode = cmSrcCopy;
    // Stretching fills the whole client area, so center_ has no effect with it.
    if (stretch_) {
        canvas->StretchDraw(ClientRect(), graphic);
        return;
    }
    int x = 0, y = 0;
    if (center_) {
        // A picture 40 wide in a control 100 wide starts at 30; one 140 wide starts at -20 and
        // overhangs both sides equally.
        x = (Width() - graphic->Width()) / 2;
        y = (Height() - graphic->Height()) / 2;
    }
    canvas->Draw(x, y, graphic);
}
