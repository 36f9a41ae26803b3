#pragma once
// A push button: its caption, and OnClick when it is pressed.
#include "platform/forms/WinControl.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    String ClassName() const override { return "TButton"; }

protected:
    void CaptionChanged() override;
};
