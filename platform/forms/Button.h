#pragma once
// A push button: a click (mouse or space bar) runs OnClick; a right click
// opens its context menu, or its form's. A default button is pressed by
// Enter while it or an edit box of its window has the focus.
#include "platform/forms/Form.h"
#include "platform/forms/WinControl.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    String ClassName() const override { return "TButton"; }

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    // A click gives its form this result before OnClick runs; a modal form
    // then closes with it.
    TModalResult ModalResult = mrNone;

    void Click() override;

protected:
    void CaptionChanged() override;

private:
    bool default_ = false;
};
