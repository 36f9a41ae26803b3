#pragma once
// A push button with a picture beside its caption: the stock glyph of its kind.
#include "platform/forms/WinControl.h"
#include "platform/graphics/Bitmap.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* owner);
    String ClassName() const override { return "TBitBtn"; }

    TBitBtnKind Kind() const { return kind_; }
    // Shows the stock glyph of the kind (bkCustom shows none); the caption stays.
    void SetKind(TBitBtnKind kind);
    // The glyph shown, 18 × 18 (empty for bkCustom); its TransparentColor
    // pixels let the button's face show through.
    const TBitmap& Glyph() const { return glyph_; }

protected:
    void CaptionChanged() override;

private:
    TBitBtnKind kind_ = bkCustom;
    TBitmap glyph_;
};
