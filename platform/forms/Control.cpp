/*
 * Holds the state controls have in common and passes changes on. A setter stores its value, then
 * as needed calls a hook such as CaptionChanged, marks the parent's pixels stale or has the parent
 * realign its children. Mouse calls go to the program's events unless a drag is in progress, which
 * takes them over. Graphic controls have no surface of their own: their canvas draws on the
 * parent's through Target.
 */
#include "platform/forms/Control.h"

#include "platform/forms/DragDrop.h"
#include "platform/forms/MouseCapture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/WinControl.h"
#include "platform/graphics/Rects.h"
#include "platform/graphics/internal/PixelCanvas.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    // Drag and capture must let go of this control before it is gone, and so must the parent's
    // list below.
    DragForget(this);
    CaptureForget(this);
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        // Must run while parent_ is still the old parent, whose pixels the control leaves behind.
        Invalidate();
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_) {
        // Reads the client size of the new parent, so it has to follow the assignment above.
        RecordAnchors();
        parent_->AddControl(this);
        if (parentFont_) font_ = parent_->Font();
        FontChanged();
        Invalidate();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect bounds = Bounds(left, top, std::max(0, width), std::max(0, height));
    if (bounds == bounds_) return;
    // Marks the area being left; the second call, after bounds_ has changed, marks the area now
    // covered.
    Invalidate();
    bounds_ = bounds;
    RecordAnchors();
    BoundsChanged();
    Invalidate();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetAnchors(const TAnchors& anchors) {
    anchors_ = anchors;
    RecordAnchors();
}

void TControl::RecordAnchors() {
    // These bounds and the parent's present size are the base from which AnchoredBounds measures
    // growth.
    anchorBounds_ = bounds_;
    if (parent_) anchorParentSize_ = {parent_->ClientWidth(), parent_->ClientHeight()};
}

TRect TControl::AnchoredBounds(int parentWidth, int parentHeight) const {
    // Places one axis. Take start 10, size 75 and a parent grown by 60: both anchors give 10 and
    // 135, the second alone 70 and 75, neither 40 and 75, the first alone 10 and 75.
    auto place = [](int start, int size, int grown, bool first, bool second) {
        if (first && second) return std::pair{start, size + grown};
        if (second) return std::pair{start + grown, size};
        if (!first) return std::pair{start + grown / 2, size};
        return std::pair{start, size};
    };
    const auto [left, width] = place(anchorBounds_.Left, anchorBounds_.Width(), parentWidth - anchorParentSize_.x,
                                     anchors_.count(akLeft) > 0, anchors_.count(akRight) > 0);
    const auto [top, height] = place(anchorBounds_.Top, anchorBounds_.Height(), parentHeight - anchorParentSize_.y,
                                     anchors_.count(akTop) > 0, anchors_.count(akBottom) > 0);
    // A parent that shrinks by more than the control's size would make it negative; it stops at 0.
    return Bounds(left, top, std::max(0, width), std::max(0, height));
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Invalidate ignores a hidden control, so hiding marks the pixels before the flag changes and
    // showing marks them after.
    if (!visible) Invalidate();
    visible_ = visible;
    VisibleChanged();
    if (visible) Invalidate();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    EnabledChanged();
    Invalidate();
}

void TControl::SetCaption(const String& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    CaptionChanged();
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    ColorChanged();
}

const TFont& TControl::Font() const { return font_; }

void TControl::SetFont(const TFont& font) {
    font_ = font;
    // From here on the parent's font changes pass this control by.
    parentFont_ = false;
    FontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    font_ = parent_->Font();
    FontChanged();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    CursorChanged();
}

// The question climbs through the parents until a control has a setting of its own or no parent.
bool TControl::ShowHint() const { return parentShowHint_ && parent_ ? parent_->ShowHint() : showHint_; }

void TControl::SetShowHint(bool showHint) {
    showHint_ = showHint;
    parentShowHint_ = false;
}

// "Open|Opens a file" gives "Open" here and "Opens a file" from GetLongHint. Without a bar both
// return the whole hint.
String GetShortHint(const String& hint) { return hint.substr(0, hint.find('|')); }

String GetLongHint(const String& hint) {
    const size_t bar = hint.find('|');
    return bar == String::npos ? hint : hint.substr(bar + 1);
}

void TControl::Invalidate() {
    // a hidden control leaves its parent's pixels alone
    if (parent_ && visible_) parent_->InvalidateSurface(bounds_);
}

void TControl::Repaint() {
    Invalidate();
    if (parent_) parent_->PaintStale();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const auto alive = Life();  // the handler may free the control
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    // The test of alive comes first because DragMode is a member, and reading it in a freed
    // control would be invalid.
    if (*alive && DragMode == dmAutomatic && button == mbLeft) BeginDrag(this);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (Dragging()) return DragMouseMove(this, x, y);
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // During a drag no release reaches OnMouseUp or opens a menu, and the left button alone ends
    // the drag.
    if (Dragging()) {
        if (button == mbLeft) DragMouseUp(this, x, y);
        return;
    }
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    if (button == mbRight) ContextPopup(this, x, y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

TPoint TControl::ClientToParentForm(TPoint p) const {
    // The outermost control's own position is not added. In a button at (10, 5) on a panel at (20,
    // 30), point (1, 1) becomes (11, 6), then (31, 36) on the form.
    for (const TControl* c = this; c->parent_; c = c->parent_) p = {p.x + c->Left(), p.y + c->Top()};
    return p;
}

// The part of the parent's surface a graphic control covers.
class TGraphicControl::Target : public CanvasTarget {
public:
    explicit Target(TGraphicControl& control) : control_(control) {}
    Dib* Surface() override { return control_.Parent() ? control_.Parent()->SurfacePixels() : nullptr; }
    TPoint Origin() override { return {control_.Left(), control_.Top()}; }
    TRect Clip() override {
        TRect clip;
        if (!control_.Parent()) return clip;
        // Drawing is held to the part of the control that also lies within the parent's own clip.
        IntersectRect(clip, control_.BoundsRect(), control_.Parent()->SurfaceClip());
        return clip;
    }
    void Changed(const TRect& r) override {
        if (control_.Parent()) control_.Parent()->SurfaceChanged(r);
    }

private:
    TGraphicControl& control_;
};

// The canvas is built on *target_, and members are initialised in the order the class declares
// them, so target_ must be declared first.
TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), target_(std::make_unique<Target>(*this)), canvas_(std::make_unique<PixelCanvas>(*target_)) {}

// Defined here, where Target is a complete type, as unique_ptr needs to delete it.
TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() { return canvas_.get(); }

void TGraphicControl::FontChanged() {
    *canvas_->Font = Font();
    TControl::FontChanged();
}
