#pragma once
// A status bar at the bottom of its parent. With SimplePanel it shows one
// panel across its whole width, holding SimpleText. With AutoHint that text
// follows the application's Hint: the long part of the hint of the menu item
// or control under the mouse.
#include "platform/forms/WinControl.h"

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner);
    String ClassName() const override { return "TStatusBar"; }

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);
    const String& SimpleText() const { return simpleText_; }
    void SetSimpleText(const String& text);
    bool AutoHint() const { return autoHint_; }
    void SetAutoHint(bool autoHint);

protected:
    void PaintWindow(TCanvas& canvas) override;

private:
    bool simplePanel_ = false;
    String simpleText_;
    bool autoHint_ = false;
    bool followingHint_ = false;
};
