#pragma once
// A tool bar: its controls in a row from the left, in the order they were
// put on it, Indent pixels in and 2 down; buttons take the bar's button
// size, separators and other controls keep their widths. Buttons bound to
// an action show its glyph from the bar's images, its short hint as tool
// tip and its enabled state, and run it when clicked.
#include "platform/forms/WinControl.h"

class TAction;
class TImageList;

enum TToolButtonStyle { tbsButton, tbsSeparator };

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
    String ClassName() const override { return "TToolBar"; }

    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // Places the controls again.
    void Arrange();

protected:
    void ControlsChanged() override { Arrange(); }

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    int indent_ = 0;
    TImageList* images_ = nullptr;
};

class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;
    String ClassName() const override { return "TToolButton"; }

    TToolButtonStyle Style() const { return style_; }
    // A separator is 8 pixels wide unless given another width.
    void SetStyle(TToolButtonStyle style);
    int ImageIndex = -1;
    TAction* Action() const { return action_; }
    void SetAction(TAction* action);

    void Click() override;
    void Paint() override;

private:
    void FollowAction();
    TToolButtonStyle style_ = tbsButton;
    TAction* action_ = nullptr;
};
