#pragma once
// The window of a surface control: it keeps the control's pixels and
// repaints the stale parts through the control. Its input reaches the
// control through the InputBridge.
#include <QRegion>
#include <QWidget>

#include "platform/graphics/Dib.h"

class TWinControl;

class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(TWinControl& owner, QWidget* parent);

    // The pixels, as large as the widget: they follow its size only when they
    // are drawn on or shown, so a window placed and sized while it is being
    // built is not reallocated at every step.
    Dib& Pixels() {
        FitPixels();
        return pixels_;
    }
    QRegion& Stale() { return stale_; }
    // The area a repaint in progress may draw on; empty when none runs.
    QRect& Painting() { return painting_; }
    void PaintStaleNow();
    // The window system lost region of the surface (the window was shown,
    // restored or uncovered): it is painted afresh at once.
    void Exposed(const QRegion& region);
    // The control is going: nothing is painted through it any more.
    void Detach() { owner_ = nullptr; }
    bool Detached() const { return !owner_; }
    // Makes the pixels as large as the widget; pixels that still fit stay.
    void FitPixels();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TWinControl* owner_;
    Dib pixels_;
    QRegion stale_;
    QRect painting_;
};

Qt::CursorShape ShapeOf(int cursor);
