/*
 * Ties a control to its Qt widget, its child controls and, for a SurfaceWidget, a canvas over the
 * widget's pixels. SetHandle makes these connections; while there is no widget, the methods that
 * need one leave it out. New bounds go to the widget first and then through Realign to the
 * children. Invalidating a surface records a stale area, and PaintSurface fills an area with
 * ground, the window's own content and the graphic children, in that order.
 */
#include "platform/forms/WinControl.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/internal/CellView.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/InputBridge.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/Rects.h"
#include "platform/graphics/internal/PixelCanvas.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// The surface of a window, as its own canvas draws on it.
class SurfaceTarget : public CanvasTarget {
public:
    explicit SurfaceTarget(TWinControl& control) : control_(control) {}
    Dib* Surface() override { return control_.SurfacePixels(); }
    TRect Clip() override { return control_.SurfaceClip(); }
    void Changed(const TRect& r) override { control_.SurfaceChanged(r); }

private:
    TWinControl& control_;
};
}  // namespace

struct TWinControl::Impl {
    // Qt deletes child widgets along with their parent, so a widget can go before its control. The
    // QPointer then reads null, and Handle with it.
    QPointer<QWidget> widget;
    InputBridge* bridge = nullptr;
    SurfaceWidget* surface = nullptr;
    std::unique_ptr<SurfaceTarget> target;
    std::unique_ptr<TCanvas> canvas;
};

TWinControl::TWinControl(TComponent* owner) : TControl(owner), impl_(std::make_unique<Impl>()) {}

TWinControl::~TWinControl() {
    // The children go before the window, while their own widgets can still be detached and
    // disposed of one by one.
    DestroyComponents();
    // children owned elsewhere go with their parent too, as its window takes theirs
    while (!controls_.empty()) Free(controls_.back());  // each removes itself
    DisposeWindow();
}

void DisposeWidget(QWidget* widget) {
    if (!widget) return;
    if (!Application || !Application->Handling()) {
        delete widget;
        return;
    }
    // The widget lives on until the event loop deletes it. Disconnected and hidden, it sends no
    // more signals and is off the screen in the meantime.
    widget->disconnect();
    widget->hide();
    widget->deleteLater();
}

void TWinControl::DisposeWindow() {
    // Once Qt has deleted the widget, the plain bridge and surface pointers are not touched.
    if (!impl_->widget) return;
    // Detaching comes before disposal because a deferred deletion lets the widget outlive this
    // control, and late events must find no control to call.
    impl_->bridge->Detach();
    if (impl_->surface) impl_->surface->Detach();
    DisposeWidget(impl_->widget.data());
}

QWidget* TWinControl::Handle() const { return impl_->widget.data(); }

void TWinControl::SetHandle(QWidget* widget) {
    impl_->widget = widget;
    impl_->surface = dynamic_cast<SurfaceWidget*>(widget);
    // The widget's class alone picks the route; one that is neither a SurfaceWidget nor a CellView
    // is merely observed and handles its events itself.
    const InputBridge::Route route = impl_->surface                  ? InputBridge::Route::Surface
                                     : dynamic_cast<CellView*>(widget) ? InputBridge::Route::Cells
                                                                       : InputBridge::Route::Observed;
    impl_->bridge = new InputBridge(*this, widget, ClientHandle(), route);
    if (impl_->surface) {
        impl_->target = std::make_unique<SurfaceTarget>(*this);
        impl_->canvas = std::make_unique<PixelCanvas>(*impl_->target);
        impl_->canvas->Brush->Color = Color();
    }
    // A control gets its font when it gets its parent: a widget given the
    // default font first would load that font for nothing (a line edit lays
    // its text out at once).
    if (Parent()) widget->setFont(ToQFont(Font()));
}

TCanvas* TWinControl::SurfaceCanvas() { return impl_->canvas.get(); }

void TWinControl::AddControl(TControl* control) {
    controls_.push_back(control);
    // Graphic children, and windowed ones without a widget on either side, are only entered in the
    // list.
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->Handle() && Handle()) {
        // setParent hides the widget and moves it to the parent's origin, so bounds and visibility
        // must be applied again after it.
        win->Handle()->setParent(ClientHandle());
        win->ApplyBounds();
        win->Handle()->setVisible(win->Visible());
    }
    if (control->Align() != alNone) Realign();
    ControlsChanged();
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    ControlsChanged();
}

bool TWinControl::Focused() const { return Handle() && Handle()->hasFocus(); }

void TWinControl::SetFocus() {
    if (Handle()) Handle()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(unsigned short& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::Invalidate() {
    if (impl_->surface) InvalidateSurface(ClientRect());
    else if (Handle()) Handle()->update();
}

void TWinControl::Repaint() {
    Invalidate();
    // A surface paints its stale area here at once; other widgets are repainted by Qt below.
    PaintStale();
    if (Handle() && !impl_->surface) Handle()->repaint();
}

void TWinControl::Realign() {
    // Writes the bounds directly and invalidates before and after, so both the old and the new
    // place are redrawn. TWinControl's BoundsChanged realigns in turn, which carries the layout
    // down the tree; a child whose bounds stay the same ends it there.
    auto move = [](TControl* c, const TRect& b) {
        if (b == c->BoundsRect()) return;
        c->Invalidate();
        c->bounds_ = b;
        c->BoundsChanged();
        c->Invalidate();
    };
    bool anyAligned = false;
    for (TControl* c : controls_) {
        if (c->Align() == alNone) move(c, c->AnchoredBounds(ClientWidth(), ClientHeight()));
        else anyAligned = true;
    }
    // The area may be measured in the control's font (a group box's caption):
    // not while nothing is aligned in it, as while it is being built.
    if (!anyAligned) return;
    TRect free = AlignArea();
    // Each pass takes its strip from what the earlier ones left, whatever the order of the list.
    // In a 200 by 100 area, a top child 20 high and a left child 50 wide leave 50, 20 to 200, 100
    // for alClient. Hidden children take no room, and several alClient children get the same
    // rectangle.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls_) {
            if (c->Align() != pass || !c->Visible()) continue;
            TRect b = c->BoundsRect();
            switch (pass) {
                case alTop: b = Bounds(free.Left, free.Top, free.Width(), c->Height()); free.Top += c->Height(); break;
                case alBottom: b = Bounds(free.Left, free.Bottom - c->Height(), free.Width(), c->Height()); free.Bottom -= c->Height(); break;
                case alLeft: b = Bounds(free.Left, free.Top, c->Width(), free.Height()); free.Left += c->Width(); break;
                case alRight: b = Bounds(free.Right - c->Width(), free.Top, c->Width(), free.Height()); free.Right -= c->Width(); break;
                default: b = free; break;
            }
            move(c, b);
        }
    }
}

Dib* TWinControl::SurfacePixels() { return impl_->surface ? &impl_->surface->Pixels() : nullptr; }

TRect TWinControl::SurfaceClip() const {
    if (!impl_->surface) return {};
    if (!impl_->surface->Painting().isEmpty()) return FromQt(impl_->surface->Painting());
    const Dib& p = impl_->surface->Pixels();
    return Rect(0, 0, p.width, p.height);
}

void TWinControl::InvalidateSurface(const TRect& r) {
    if (!impl_->surface || IsRectEmpty(r)) return;
    // Stale pixels must be drawn afresh by the control. SurfaceChanged skips this step, as its
    // pixels are already drawn and only have to reach the screen.
    impl_->surface->Stale() += ToQt(r);
    impl_->surface->update(ToQt(r));
}

void TWinControl::SurfaceChanged(const TRect& r) {
    if (impl_->surface && !IsRectEmpty(r)) impl_->surface->update(ToQt(r));
}

void TWinControl::PaintStale() {
    if (impl_->surface) impl_->surface->PaintStaleNow();
}

void TWinControl::PaintSurface(const TRect& r) {
    SurfaceWidget* s = impl_->surface;
    TRect area;
    // The request is cut to the surface's pixels; if nothing of it is left, no handler runs.
    if (!s || !IntersectRect(area, r, Rect(0, 0, s->Pixels().width, s->Pixels().height))) return;
    // SurfaceClip returns this area while it is set, so it must be in place before the canvas
    // draws.
    s->Painting() = ToQt(area);
    // The repaint ends even when a paint handler throws: the surface must not stay clipped to this area.
    struct PaintingEnds {
        SurfaceWidget* s;
        ~PaintingEnds() { s->Painting() = QRect(); }
    } ends{s};
    TCanvas& canvas = *impl_->canvas;
    // Brush and font are set on each repaint, since earlier drawing on the same canvas may have
    // changed them.
    canvas.Brush->Color = Color();
    canvas.Brush->Style = bsSolid;
    canvas.FillRect(area);
    *canvas.Font = Font();
    PaintWindow(canvas);
    // Later children paint over earlier ones. Windowed children are passed over, as they have
    // widgets of their own.
    for (TControl* c : controls_) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        TRect overlap;
        if (g && g->Visible() && IntersectRect(overlap, g->BoundsRect(), area)) g->Paint();
    }
}

TControl* TWinControl::ControlAt(TPoint p) const {
    // Searches from the back of the list, so the child painted last wins. Hidden and disabled
    // children are skipped, and one beneath them can be found.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        if (!g || !g->Visible() || !g->Enabled()) continue;
        const TRect b = g->BoundsRect();
        // Right and bottom edges are outside: a child at 10 with width 20 takes x from 10 to 29.
        if (p.x >= b.Left && p.x < b.Right && p.y >= b.Top && p.y < b.Bottom) return g;
    }
    return nullptr;
}

void TWinControl::ApplyBounds() {
    if (!Handle()) return;
    Handle()->setGeometry(Left(), Top(), Width(), Height());
}

void TWinControl::BoundsChanged() {
    ApplyBounds();
    Realign();
}

void TWinControl::VisibleChanged() {
    // A widget without a parent would appear as a separate top-level window; AddControl applies
    // the visibility once there is a parent.
    if (Handle() && Parent()) Handle()->setVisible(Visible());
}

void TWinControl::EnabledChanged() {
    if (Handle()) Handle()->setEnabled(Enabled());
}

void TWinControl::FontChanged() {
    if (Handle()) Handle()->setFont(ToQFont(Font()));
    for (TControl* c : controls_) c->ParentFontChanged();
    Invalidate();
}

void TWinControl::CursorChanged() {
    if (Handle()) Handle()->setCursor(ShapeOf(Cursor()));
}

void TWinControl::ColorChanged() {
    // the window's own canvas paints in the window's colour
    if (impl_->canvas) impl_->canvas->Brush->Color = Color();
    Invalidate();
}
