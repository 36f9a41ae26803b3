/*
 * Draws rows of tabs above a framed area and turns clicks on them into a change of selection.
 * Layout measures the captions and stores a rectangle per tab and the row count; painting, hit
 * testing and the display area read those stored results. So a change of captions, font, size or
 * wrapping has to run Layout again, while a change of selection needs only a repaint.
 */
#include "platform/forms/TabControl.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kTabHeight = 18;
constexpr int kTabPadding = 16;   // blank on either side of a caption
constexpr int kEdge = 2;          // the tabs start this far from the control's left edge
constexpr int kDisplayInset = 4;  // the display area's distance from the frame
constexpr int kTabsGap = 2;       // between the last row of tabs and the display area's frame
}  // namespace

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner), Tabs(&tabs_) {
    FormsNative::SetHandle(*this, new SurfaceWidget(*this, nullptr));
    TabStop = true;
    tabs_.OnChange = [this](TObject*) {
        // A selection past the end moves to the last tab: with tab 3 selected and 2 tabs left it
        // becomes 1, with none left -1.
        if (tabIndex_ >= tabs_.Count()) tabIndex_ = tabs_.Count() - 1;
        Layout();
    };
}

// The members declared after tabs_ are destroyed before it, so a change reported during its
// destruction would run Layout on a dead tabRects_.
TTabControl::~TTabControl() { tabs_.OnChange = nullptr; }

void TTabControl::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    Layout();
}

void TTabControl::SetTabIndex(int index) {
    // -1 clears the selection; an index out of range leaves the old one in place.
    if (index < -1 || index >= tabs_.Count()) return;
    tabIndex_ = index;
    Invalidate();
}

TRect TTabControl::TabRect(int index) const { return tabRects_.at(static_cast<size_t>(index)); }

TRect TTabControl::DisplayRect() const {
    // One row gives 18 + 2 + 4 = 24, two rows 42.
    const int top = rows_ * kTabHeight + kTabsGap + kDisplayInset;
    return Rect(kDisplayInset, top, std::max(kDisplayInset, Width() - kDisplayInset),
                std::max(top, Height() - kDisplayInset));
}

int TTabControl::IndexOfTabAt(int x, int y) const {
    for (size_t i = 0; i < tabRects_.size(); ++i) {
        const TRect& r = tabRects_[i];
        // Right and bottom are exclusive, so the edge two tabs share belongs to just one of them.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return static_cast<int>(i);
    }
    return -1;
}

void TTabControl::Layout() {
    const QFontMetrics metrics(ToQFont(Font()));
    tabRects_.clear();
    int x = kEdge, row = 0;
    const int right = Width() - kEdge;
    for (int i = 0; i < tabs_.Count(); ++i) {
        // With 40-pixel captions each tab is 72 wide: in a control 150 wide they start at 2 and
        // 74, and a third would end at 218, past 148, so it wraps.
        const int width = metrics.horizontalAdvance(ToQt(tabs_[i])) + 2 * kTabPadding;
        // A tab that does not fit starts a new row, unless it is the row's first.
        if (multiLine_ && x > kEdge && x + width > right) {
            ++row;
            x = kEdge;
        }
        tabRects_.push_back(Rect(x, row * kTabHeight, x + width, (row + 1) * kTabHeight));
        x += width;
    }
    const int rows = row + 1;
    const bool changed = rows != rows_;
    rows_ = rows;
    // rows_ is stored before this because the area for aligned children comes from DisplayRect,
    // which reads it.
    if (changed) Realign();
    Invalidate();
}

void TTabControl::BoundsChanged() {
    TWinControl::BoundsChanged();
    Layout();
}

void TTabControl::FontChanged() {
    TWinControl::FontChanged();
    Layout();
}

void TTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const int index = button == mbLeft ? IndexOfTabAt(x, y) : -1;
    if (index >= 0 && index != tabIndex_) {
        // Set before OnChange runs, so the handler reads the new TabIndex.
        tabIndex_ = index;
        Invalidate();
        if (OnChange) OnChange(this);
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TTabControl::PaintWindow(TCanvas& canvas) {
    canvas.Brush->Style = bsSolid;
    canvas.Brush->Color = Color();
    canvas.FillRect(ClientRect());
    // The display area's raised frame, light from the top left.
    const TRect frame = Rect(0, rows_ * kTabHeight + kTabsGap, Width(), Height());
    // An open box has no bottom line and its left edge runs the full height, so a tab is not
    // closed off below.
    auto edges = [&](const TRect& r, bool open) {
        canvas.Brush->Color = clBtnHighlight;
        canvas.FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
        canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - (open ? 0 : 1)));
        canvas.Brush->Color = clBtnShadow;
        canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        if (!open) canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    };
    edges(frame, false);
    for (int i = 0; i < tabs_.Count(); ++i) {
        const TRect& tab = tabRects_[static_cast<size_t>(i)];
        const bool selected = i == tabIndex_;
        // The selected tab stands out from its row and joins the frame below it.
        const TRect r = selected ? Rect(tab.Left, tab.Top, tab.Right, tab.Bottom + kTabsGap) : tab;
        canvas.Brush->Color = selected ? clBtnHighlight : Color();
        canvas.FillRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom));
        edges(r, true);
        const TColor ink = Enabled() ? Font().Color : clGrayText;
        GraphicsNative::PaintWith(canvas, r, [&](QPainter& painter) {
            QFont font = ToQFont(Font());
            font.setBold(selected);
            painter.setFont(font);
            painter.setPen(ToQColor(ink));
            painter.drawText(ToQt(r), Qt::AlignCenter | Qt::TextSingleLine, ToQt(tabs_[i]));
        });
    }
}
