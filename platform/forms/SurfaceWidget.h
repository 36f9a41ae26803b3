#pragma once
// The window of a surface control: it keeps the control's pixels, repaints
// the stale parts through the control, and hands mouse input to the control
// or to the graphic child under the mouse.
#include <QRegion>
#include <QWidget>

#include "platform/classes/Events.h"
#include "platform/graphics/Dib.h"

class TControl;
class TWinControl;

class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(TWinControl& owner, QWidget* parent);

    Dib& Pixels() { return pixels_; }
    QRegion& Stale() { return stale_; }
    // The area a repaint in progress may draw on; empty when none runs.
    QRect& Painting() { return painting_; }
    void PaintStaleNow();
    // The window system lost region of the surface (the window was shown,
    // restored or uncovered): it is painted afresh at once.
    void Exposed(const QRegion& region);
    // Makes the pixels as large as the widget; pixels that still fit stay.
    void FitPixels();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TControl* Receiver(QPoint p) const;
    // The control of this surface that holds the mouse, if any.
    TControl* Captured() const;
    TWinControl& owner_;
    Dib pixels_;
    QRegion stale_;
    QRect painting_;
};

// Mouse buttons and keys of a Qt event as a shift state.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick = false);
TMouseButton ButtonOf(Qt::MouseButton button);
Qt::CursorShape ShapeOf(int cursor);
