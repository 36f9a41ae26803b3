#pragma once
// A push button: a click (mouse or space bar) runs OnClick; a right click
// opens its context menu, or its form's.
#include "platform/forms/WinControl.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    String ClassName() const override { return "TButton"; }

protected:
    void CaptionChanged() override;
};
