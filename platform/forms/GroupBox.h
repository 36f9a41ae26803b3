#pragma once
// A frame with a caption in its top edge, holding controls of its own.
// Aligned children fill what lies inside the frame, below the caption.
#include "platform/forms/WinControl.h"

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    String ClassName() const override { return "TGroupBox"; }

protected:
    void PaintWindow(TCanvas& canvas) override;
    TRect AlignArea() const override;
    void CaptionChanged() override { Invalidate(); }
    void FontChanged() override;
};
