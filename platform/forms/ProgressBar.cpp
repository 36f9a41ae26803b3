/*
 * Holds a range and a position, and hands them to a widget that draws them with the current Qt
 * style. Each setter restores min_ <= position_ <= max_ before calling UpdateBar, so the widget is
 * given a consistent state.
 */
#include "platform/forms/ProgressBar.h"
#include "platform/forms/internal/FormsNative.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QWidget>
#include <algorithm>

namespace {
// Draws the bar in the style's look. A new position only marks the bar for
// repainting: the loop paints it once for all the moves made in between.
class BarWidget : public QWidget {
public:
    void SetState(int min, int max, int position) {
        min_ = min;
        max_ = max;
        position_ = position;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionProgressBar option;
        option.initFrom(this);
        option.minimum = min_;
        option.maximum = max_;
        option.progress = position_;
        option.textVisible = false;
        option.state |= QStyle::State_Horizontal;
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
}  // namespace

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    FormsNative::SetHandle(*this, new BarWidget);
    SetBounds(0, 0, 150, 16);
    UpdateBar();
}

void TProgressBar::SetMin(int min) {
    min_ = min;
    // A minimum above the maximum pushes the maximum up, which std::clamp needs, as its bounds
    // must be in order. From 0 to 100 at 30, SetMin(120) makes all three values 120.
    max_ = std::max(max_, min_);
    position_ = std::clamp(position_, min_, max_);
    UpdateBar();
}

void TProgressBar::SetMax(int max) {
    max_ = max;
    min_ = std::min(min_, max_);
    position_ = std::clamp(position_, min_, max_);
    UpdateBar();
}

void TProgressBar::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    // Compared after clamping, so stepping on at the end costs no repaint: at 100 of 100 a step of
    // 10 asks for 110 and comes back to 100.
    if (position == position_) return;
    position_ = position;
    UpdateBar();
}

void TProgressBar::UpdateBar() { static_cast<BarWidget*>(FormsNative::Handle(*this))->SetState(min_, max_, position_); }
