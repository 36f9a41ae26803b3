/*
 * Runs a drag as a small state machine over one shared DragState, in which a non-null source means
 * that a drag is running. BeginDrag sets the source, DragMouseMove finds the control under the
 * mouse and sends it the enter, move and leave events, and DragMouseUp or CancelDrag ends the
 * drag. Handlers run in the middle of these calls and may themselves change the shared state.
 */
#include "platform/forms/DragDrop.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/forms/WinControl.h"
#include "platform/forms/internal/SurfaceWidget.h"

namespace {

struct DragState {
    TControl* source = nullptr;
    TControl* target = nullptr;
    TPoint at;  // the last point over target, in its coordinates
    bool accepted = false;
};

DragState& Drag() {
    static DragState drag;
    return drag;
}

// Qt keeps override cursors on a stack. Only the first call pushes one and later calls replace it,
// so the single restore in Finish gives back the cursor from before the drag.
void ShowCursor(TCursor cursor, bool first) {
    const QCursor shape(ShapeOf(cursor));
    if (first) QGuiApplication::setOverrideCursor(shape);
    else QGuiApplication::changeOverrideCursor(shape);
}

// The right and bottom edges are outside, so two controls that touch never both contain a point.
bool Contains(const TRect& r, TPoint p) { return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom; }

// The control at p of window's client area, and p in its coordinates.
// Windowed children lie above the graphic ones.
TControl* ControlUnder(TWinControl* window, TPoint p, TPoint& local) {
    const std::vector<TControl*>& children = window->Controls();
    // Goes from the last child to the first, so the later of two overlapping children wins. The
    // point is shifted at each level: x 35 over a child at Left 20 becomes 15 in that child.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = dynamic_cast<TWinControl*>(*it);
        if (child && child->Visible() && child->Enabled() && Contains(child->BoundsRect(), p))
            return ControlUnder(child, {p.x - child->Left(), p.y - child->Top()}, local);
    }
    if (TControl* graphic = window->ControlAt(p)) {
        local = {p.x - graphic->Left(), p.y - graphic->Top()};
        return graphic;
    }
    local = p;
    return window;
}

// The control under (x, y) of control's coordinates, in the same window.
TControl* TargetAt(const TControl* control, int x, int y, TPoint& local) {
    const TControl* top = control;
    while (top->Parent()) top = top->Parent();
    auto* window = const_cast<TWinControl*>(dynamic_cast<const TWinControl*>(top));
    const TPoint p = control->ClientToParentForm({x, y});
    if (!window || !Contains(window->ClientRect(), p)) return nullptr;
    return ControlUnder(window, p, local);
}

// Asks the target whether it takes the source; a throwing handler refuses.
void AskTarget(DragState& drag, TDragState state) {
    // Cleared before the handler runs and set only after it returns, so both a missing handler and
    // a throwing one leave a refusal.
    drag.accepted = false;
    TControl* target = drag.target;
    if (!target->OnDragOver) return;
    bool accept = true;
    target->OnDragOver(target, drag.source, drag.at.x, drag.at.y, state, accept);
    drag.accepted = accept;
}

// Tells the target the drag left it; its answer no longer counts.
void LeaveTarget(DragState& drag) {
    if (!drag.target) return;
    AskTarget(drag, dsDragLeave);
    drag.target = nullptr;
    drag.accepted = false;
}

// The drag is over: the cursor is given back and the state cleared before
// the handlers of its end run.
DragState Finish() {
    DragState ended = Drag();
    Drag() = DragState{};
    QGuiApplication::restoreOverrideCursor();
    return ended;
}

void EndDrag(TControl* source, TControl* target, TPoint at) {
    if (!source->OnEndDrag) return;
    if (target) source->OnEndDrag(source, target, at.x, at.y);
    else source->OnEndDrag(source, nullptr, 0, 0);
}

}  // namespace

void BeginDrag(TControl* source) {
    if (Dragging()) CancelDrag();
    Drag().source = source;
    ShowCursor(crNoDrop, true);
}

bool Dragging() { return Drag().source != nullptr; }

TControl* DragSource() { return Drag().source; }

TControl* DragTarget() { return Drag().target; }

TCursor DragCursorShown() {
    const DragState& drag = Drag();
    if (!drag.source) return crDefault;
    return drag.accepted ? drag.source->DragCursor : crNoDrop;
}

void DragMouseMove(const TControl* control, int x, int y) {
    DragState& drag = Drag();
    if (!drag.source) return;
    TPoint local;
    TControl* target = TargetAt(control, x, y, local);
    // A mouse that has not moved within the same target sends no second dsDragMove, and moving on
    // over nothing sends no event.
    if (target == drag.target && (!target || local == drag.at)) return;
    if (target != drag.target) {
        // Must come before drag.at changes, because dsDragLeave reports the last point over the
        // old target.
        LeaveTarget(drag);
        drag.target = target;
        drag.at = local;
        if (target) AskTarget(drag, dsDragEnter);
    } else {
        drag.at = local;
        AskTarget(drag, dsDragMove);
    }
    // A handler may have ended the drag, and Finish has then restored the cursor already, so the
    // source is read again here.
    if (drag.source) ShowCursor(DragCursorShown(), false);
}

void DragMouseUp(const TControl* control, int x, int y) {
    if (!Dragging()) return;
    try {
        // Brings the target and its answer up to the point of release before they are used for the
        // drop.
        DragMouseMove(control, x, y);
    } catch (...) {
        // Without this a throwing handler would leave the drag running and its cursor in place.
        Finish();
        throw;
    }
    DragState ended = Finish();
    // Read before LeaveTarget, which clears both fields of ended. The target thus gets dsDragLeave
    // first, then OnDragDrop, and the source gets OnEndDrag last.
    TControl* dropTarget = ended.accepted ? ended.target : nullptr;
    const TPoint at = ended.at;
    LeaveTarget(ended);
    if (dropTarget && dropTarget->OnDragDrop) dropTarget->OnDragDrop(dropTarget, ended.source, at.x, at.y);
    EndDrag(ended.source, dropTarget, at);
}

void CancelDrag() {
    if (!Dragging()) return;
    DragState ended = Finish();
    LeaveTarget(ended);
    EndDrag(ended.source, nullptr, {});
}

void DragForget(const TControl* control) {
    DragState& drag = Drag();
    if (!drag.source) return;
    if (drag.source == control) {
        Finish();
    } else if (drag.target == control) {
        // With the target cleared, the next move sends no dsDragLeave to the control that went
        // away.
        drag.target = nullptr;
        drag.accepted = false;
    }
}
