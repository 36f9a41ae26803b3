#include "platform/forms/internal/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/WinControl.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/internal/QtBridge.h"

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

SurfaceWidget::SurfaceWidget(TWinControl& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
    pixels_.bitsPerPixel = 32;
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    FitPixels();  // a change of size makes all of it stale
    const QRegion stale = stale_ & QRegion(rect());
    stale_ = QRegion();
    if (owner_)
        for (const QRect& r : stale) owner_->PaintSurface(FromQt(r));
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    FitPixels();
    if (!stale_.isEmpty()) Application->Dispatch([this] { PaintStaleNow(); });
    // The surface keeps its fourth byte free; the screen wants it opaque.
    const QRect r = event->rect() & rect();
    if (r.isEmpty()) return;
    // Qt hands an image over 128 KB to a pool of threads, which it starts on
    // first use; at start-up that costs more than the copy. Bands stay below.
    constexpr int kBandBytes = 64 * 1024;
    const int bandRows = std::clamp(kBandBytes / (4 * r.width()), 1, r.height());
    QImage band(r.width(), bandRows, QImage::Format_RGB32);
    QPainter painter(this);
    for (int top = 0; top < r.height(); top += bandRows) {
        const int rows = std::min(bandRows, r.height() - top);
        for (int y = 0; y < rows; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(pixels_.Row(r.y() + top + y)) + r.x();
            auto* dst = reinterpret_cast<uint32_t*>(band.scanLine(y));
            for (int x = 0; x < r.width(); ++x) dst[x] = src[x] | 0xFF000000u;
        }
        painter.drawImage(QPoint(r.x(), r.y() + top), band, QRect(0, 0, r.width(), rows));
    }
}
