#pragma once
// A push button with a picture beside its caption: the stock glyph of its
// kind, or a glyph of the program's own. A default button is pressed by
// Enter in an edit box of its window.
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
    // A glyph of the program's own: NumGlyphs images of equal width side by
    // side, the first shown while the button is enabled, the second (the
    // greyed one) while it is disabled; the colour of the lower-left pixel is
    // drawn transparent. The kind becomes bkCustom.
    void SetGlyph(const TBitmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    // The picture the button shows in its present state, transparent pixels
    // in the face's colour.
    Dib ShownGlyph() const;

    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }

protected:
    void CaptionChanged() override;

private:
    // The image of state `index` (0 up, 1 disabled) cut from the custom glyph.
    Dib GlyphPart(int index) const;
    void ShowCustomGlyph();

    TBitBtnKind kind_ = bkCustom;
    TBitmap glyph_;
    int numGlyphs_ = 1;
    bool custom_ = false;
    bool default_ = false;
};

// Presses the default button of the window that holds `inside`, if it has an
// enabled one; true when a button was pressed.
bool PressDefaultButton(TControl* inside);
