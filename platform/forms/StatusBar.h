#pragma once
// A status bar at the bottom of its parent. With SimplePanel it shows one
// panel across its whole width, holding SimpleText.
#include "platform/forms/WinControl.h"

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner);
    String ClassName() const override { return "TStatusBar"; }

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);
    const String& SimpleText() const { return simpleText_; }
    void SetSimpleText(const String& text);

protected:
    void PaintWindow(TCanvas& canvas) override;

private:
    bool simplePanel_ = false;
    String simpleText_;
};
