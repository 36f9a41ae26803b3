#pragma once
// A caption the platform draws itself on its parent's surface.
#include "platform/classes/Alignment.h"
#include "platform/forms/Control.h"

// A caption painted on the parent's surface: in the label's font, aligned
// within its bounds, over the label's colour unless it is transparent.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    String ClassName() const override { return "TLabel"; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    // While set (the default), the label takes the size of its caption; its
    // top-left corner stays. With WordWrap it keeps its width and takes the
    // height of the wrapped lines.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // Breaks the caption into lines at blanks to fit the label's width.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    // When set, the parent's pixels show around the text.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // While set (the default), the ground is the parent's colour; giving the
    // label a colour of its own clears it.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    void Paint() override;

protected:
    void CaptionChanged() override;
    void FontChanged() override;
    void ColorChanged() override;

private:
    int TextFlags() const;
    // The caption as its font draws it: a symbol font takes each character's code.
    String ShownText() const;
    TColor GroundColor() const;
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool parentColor_ = true;
};
