#pragma once
// Shows a picture, unscaled from its top-left corner unless told otherwise.
// An image without a picture draws on a bitmap of its own size, in the
// screen's format, made the first time its canvas is asked for and filled
// with its parent's colour, so that it changes nothing until drawn on.
#include <memory>

#include "platform/forms/Control.h"
#include "platform/graphics/Picture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    String ClassName() const override { return "TImage"; }

    TPicture* Picture() { return picture_.get(); }
    // The picture's bitmap canvas (made on first use for an empty image);
    // drawing on it repaints the image.
    TCanvas* Canvas();

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);

    void Paint() override;

private:
    void PictureChanged();
    std::unique_ptr<TPicture> picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
};
