#pragma once
// Panels: a surface window framed by bevels, holding controls of its own, with
// a caption in the middle.
#include "platform/forms/Label.h"
#include "platform/forms/WinControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// From the edge inwards: the outer bevel, a border of the panel's colour, the
// inner bevel, each bevel BevelWidth pixels wide. Aligned children fill what
// lies inside them.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    String ClassName() const override { return "TPanel"; }

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    // Where the caption sits across the panel; it is always centred from top to bottom.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // While set, the panel is drawn in its parent's colour; giving it a colour clears it.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

protected:
    void PaintWindow(TCanvas& canvas) override;
    TRect AlignArea() const override;
    void CaptionChanged() override { Invalidate(); }
    void ColorChanged() override;

private:
    TColor GroundColor() const;
    void Frame(TCanvas& canvas, TRect& r, TBevelCut bevel, int width) const;
    void Relayout();

    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
    bool parentColor_ = false;
};
