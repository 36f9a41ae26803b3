/*
 * Draws a panel from the edge inwards (ground, outer bevel, border, inner bevel, caption) and
 * reserves the same frame when children are aligned. Setters that change the frame's size go
 * through Relayout, which realigns the children and repaints; those that change only the look just
 * repaint. AlignArea and PaintWindow each work out the frame's depth, so a change to one must be
 * matched in the other.
 */
#include "platform/forms/Panel.h"

#include <QPainter>

#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { FormsNative::SetHandle(*this, new SurfaceWidget(*this, nullptr)); }

void TPanel::SetBevelInner(TBevelCut bevel) {
    bevelInner_ = bevel;
    Relayout();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    bevelOuter_ = bevel;
    Relayout();
}

void TPanel::SetBevelWidth(int width) {
    bevelWidth_ = std::max(1, width);
    Relayout();
}

void TPanel::SetBorderWidth(int width) {
    borderWidth_ = std::max(0, width);
    Relayout();
}

void TPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TPanel::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    Invalidate();
}

// A colour given to the panel overrides the parent's. The flag is cleared before the inherited
// handling, so GroundColor already answers with the panel's own colour there.
void TPanel::ColorChanged() {
    parentColor_ = false;
    TWinControl::ColorChanged();
}

void TPanel::Relayout() {
    Realign();
    Invalidate();
}

// Without a parent the panel falls back to its own colour, even while parentColor_ is set.
TColor TPanel::GroundColor() const { return parentColor_ && Parent() ? Parent()->Color() : Color(); }

// Each bevel other than bvNone takes bevelWidth_, bvSpace included. With an outer bevel of 1 and a
// border of 4 the inset is 5, so a 100 by 50 client area leaves (5, 5) to (95, 45). If the inset
// is too deep, right and bottom stop at left and top, giving an empty area instead of a negative
// one.
TRect TPanel::AlignArea() const {
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    TRect r = ClientRect();
    return Rect(r.Left + inset, r.Top + inset, std::max(r.Left + inset, r.Right - inset),
                std::max(r.Top + inset, r.Bottom - inset));
}

// One bevel, width pixels deep, drawn inside r, which then shrinks past it.
// Light falls from the top left: the left and top edges of a raised bevel are
// highlighted, its right and bottom edges (corners included) shaded.
void TPanel::Frame(TCanvas& canvas, TRect& r, TBevelCut bevel, int width) const {
    if (bevel == bvNone) return;
    const TColor ground = GroundColor();
    // bvSpace paints both sides in the ground colour: it takes up room without showing an edge.
    const TColor lit = bevel == bvRaised ? clBtnHighlight : bevel == bvLowered ? clBtnShadow : ground;
    const TColor shaded = bevel == bvRaised ? clBtnShadow : bevel == bvLowered ? clBtnHighlight : ground;
    // Each pass draws a ring one pixel wide and moves r inwards by one. A bevel deeper than the
    // panel stops once r has no width or height left.
    for (int i = 0; i < width && r.Width() > 0 && r.Height() > 0; ++i) {
        canvas.Brush->Color = lit;
        canvas.FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
        canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
        canvas.Brush->Color = shaded;
        canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
}

void TPanel::PaintWindow(TCanvas& canvas) {
    TRect r = ClientRect();
    canvas.Brush->Style = bsSolid;
    canvas.Brush->Color = GroundColor();
    canvas.FillRect(r);
    Frame(canvas, r, bevelOuter_, bevelWidth_);
    r = Rect(r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_);
    Frame(canvas, r, bevelInner_, bevelWidth_);
    // The border is subtracted without a lower limit, so r can be empty or negative on a small
    // panel; then there is no room for a caption.
    if (Caption().empty() || r.Width() <= 0 || r.Height() <= 0) return;
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine |
                      (alignment_ == taLeftJustify ? Qt::AlignLeft : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter);
    const TColor ink = Enabled() ? Font().Color : clGrayText;
    GraphicsNative::PaintWith(canvas, r, [&](QPainter& painter) {
        painter.setFont(ToQFont(Font()));
        painter.setPen(ToQColor(ink));
        painter.drawText(ToQt(r), flags, ToQt(Caption()));
    });
}
