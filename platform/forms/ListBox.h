#pragma once
// A list of text lines, one of which the user may select with the mouse or
// the arrow keys; OnClick follows every selection the user makes.
#include "platform/classes/Strings.h"
#include "platform/forms/WinControl.h"

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    String ClassName() const override { return "TListBox"; }

    // The lines shown; changing them clears the selection.
    TStrings* Items() { return &items_; }
    // The height of every line, in pixels.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // The selected line, from 0; -1 for none. Setting it runs no OnClick.
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    void Refill();

    TStrings items_;
    int itemHeight_ = 13;
    bool settingIndex_ = false;
};
