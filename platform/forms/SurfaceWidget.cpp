#include "platform/forms/SurfaceWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/forms/Application.h"
#include "platform/forms/DragDrop.h"
#include "platform/forms/MouseCapture.h"
#include "platform/forms/WinControl.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/QtBridge.h"

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s << ssShift;
    if (modifiers & Qt::AltModifier) s << ssAlt;
    if (modifiers & Qt::ControlModifier) s << ssCtrl;
    if (buttons & Qt::LeftButton) s << ssLeft;
    if (buttons & Qt::RightButton) s << ssRight;
    if (buttons & Qt::MiddleButton) s << ssMiddle;
    if (doubleClick) s << ssDouble;
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mbRight;
    if (button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

Qt::CursorShape ShapeOf(int cursor) {
    switch (cursor) {
        case crNone: return Qt::BlankCursor;
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crHourGlass: case crSQLWait: return Qt::WaitCursor;
        case crDrag: case crMultiDrag: return Qt::DragCopyCursor;
        case crNoDrop: case crNo: return Qt::ForbiddenCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crAppStart: return Qt::BusyCursor;
        case crHelp: return Qt::WhatsThisCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        default: return Qt::ArrowCursor;
    }
}

SurfaceWidget::SurfaceWidget(TWinControl& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    pixels_.bitsPerPixel = 32;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void SurfaceWidget::resizeEvent(QResizeEvent*) { FitPixels(); }

void SurfaceWidget::FitPixels() {
    if (pixels_.width == width() && pixels_.height == height()) return;
    pixels_ = pixels::Resized(pixels_, width(), height());
    stale_ = QRegion(rect());
}

namespace {
// Watches a top-level window for the parts the window system lost while it
// stayed shown (another window covered them and moved off) and has every
// surface in it repaint them at once, as it does when the window is shown.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWindow* window, QWidget* top) : QObject(window), top_(top), exposed_(window->isExposed()) {
        window->installEventFilter(this);
    }

    static void Attach(QWidget* top) {
        QWindow* window = top->windowHandle();
        if (window && !window->findChild<ExposureWatch*>(QString(), Qt::FindDirectChildrenOnly))
            new ExposureWatch(window, top);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        const bool wasExposed = exposed_;
        exposed_ = static_cast<QWindow*>(watched)->isExposed();
        // A window coming into view is painted by its show event.
        if (!wasExposed || !exposed_) return false;
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion lost = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        std::vector<SurfaceWidget*> surfaces;
        if (auto* s = dynamic_cast<SurfaceWidget*>(top_)) surfaces.push_back(s);
        // SurfaceWidget has no meta-object of its own: findChildren<SurfaceWidget*> would hand out every widget.
        for (QWidget* w : top_->findChildren<QWidget*>())
            if (auto* s = dynamic_cast<SurfaceWidget*>(w)) surfaces.push_back(s);
        for (SurfaceWidget* s : surfaces)
            if (s->isVisible()) s->Exposed(lost.translated(-s->mapTo(top_, QPoint(0, 0))));
        return false;  // the window then shows what the surfaces hold now
    }

private:
    QWidget* top_;
    bool exposed_;
};
}  // namespace

void SurfaceWidget::showEvent(QShowEvent*) {
    // Shown or restored: whatever was drawn outside a repaint is gone, and the
    // repaint runs now, before the next event draws anything.
    ExposureWatch::Attach(window());
    Exposed(QRegion(rect()));
}

void SurfaceWidget::Exposed(const QRegion& region) {
    stale_ += region & QRegion(rect());
    Application->Dispatch([this] { PaintStaleNow(); });
}

void SurfaceWidget::PaintStaleNow() {
    const QRegion stale = stale_ & QRegion(rect());
    stale_ = QRegion();
    for (const QRect& r : stale) owner_.PaintSurface(FromQt(r));
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    if (!stale_.isEmpty()) Application->Dispatch([this] { PaintStaleNow(); });
    // The surface keeps its fourth byte free; the screen wants it opaque.
    const QRect r = event->rect() & rect();
    if (r.isEmpty()) return;
    QImage shown(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(pixels_.Row(r.y() + y)) + r.x();
        auto* dst = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        for (int x = 0; x < r.width(); ++x) dst[x] = src[x] | 0xFF000000u;
    }
    QPainter painter(this);
    painter.drawImage(r.topLeft(), shown);
}

TControl* SurfaceWidget::Captured() const {
    TControl* c = GetCaptureControl();
    return c && (c == &owner_ || (c->Parent() == &owner_ && dynamic_cast<TGraphicControl*>(c))) ? c : nullptr;
}

TControl* SurfaceWidget::Receiver(QPoint p) const {
    if (TControl* child = owner_.ControlAt({p.x(), p.y()})) return child;
    return &owner_;
}

namespace {
TPoint Local(const TControl* receiver, const TWinControl& owner, QPoint p) {
    if (receiver == &owner) return {p.x(), p.y()};
    return {p.x() - receiver->Left(), p.y() - receiver->Top()};
}
}  // namespace

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    TControl* receiver = Receiver(p);
    SetCaptureControl(receiver);
    const TPoint at = Local(receiver, owner_, p);
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const TMouseButton button = ButtonOf(event->button());
    Application->Dispatch([&] { receiver->MouseDown(button, shift, at.x, at.y); });
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The press's control keeps the mouse while a button is held; a release
    // that never came (a box shown for a failed press took it) lets go.
    if (event->buttons() == Qt::NoButton) ReleaseCapture();
    TControl* receiver = Captured();
    if (!receiver) receiver = Receiver(p);
    const TPoint at = Local(receiver, owner_, p);
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    Application->Dispatch([&] { receiver->MouseMove(shift, at.x, at.y); });
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    TControl* receiver = Captured();
    if (!receiver) receiver = Receiver(p);
    ReleaseCapture();
    const TPoint at = Local(receiver, owner_, p);
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const TMouseButton button = ButtonOf(event->button());
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < receiver->Width() && at.y < receiver->Height();
    Application->Dispatch([&] {
        if (inside && button == mbLeft && !Dragging()) receiver->Click();
        receiver->MouseUp(button, shift, at.x, at.y);
    });
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    TControl* receiver = Receiver(p);
    SetCaptureControl(receiver);
    const TPoint at = Local(receiver, owner_, p);
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons(), true);
    const TMouseButton button = ButtonOf(event->button());
    Application->Dispatch([&] {
        if (button == mbLeft) receiver->DblClick();
        receiver->MouseDown(button, shift, at.x, at.y);
    });
}
