#pragma once
// A row of tabs over a display area, drawn by us. With MultiLine the tabs
// wrap into as many rows as the width needs, and the display area (where
// aligned children go) shrinks by the rows added. A click on another tab
// selects it and raises OnChange; a click on the selected tab, or TabIndex
// set from code, raises nothing.
#include <vector>

#include "platform/classes/Strings.h"
#include "platform/forms/WinControl.h"

class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* owner);
    ~TTabControl() override;
    String ClassName() const override { return "TTabControl"; }

    // The tabs' captions; changing them lays the tabs out again.
    TStrings* const Tabs;
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    // -1 when no tab is selected.
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);
    TNotifyEvent OnChange;

    // Where tab `index` lies, in client coordinates, and how many rows the tabs take.
    TRect TabRect(int index) const;
    int RowCount() const { return rows_; }
    // The part of the client area under the tabs, in which aligned children lie.
    TRect DisplayRect() const;
    // The tab at a point, or -1.
    int IndexOfTabAt(int x, int y) const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void PaintWindow(TCanvas& canvas) override;
    TRect AlignArea() const override { return DisplayRect(); }
    void BoundsChanged() override;
    void FontChanged() override;

private:
    void Layout();

    TStrings tabs_;
    bool multiLine_ = false;
    int tabIndex_ = -1;
    std::vector<TRect> tabRects_;
    int rows_ = 1;
};
