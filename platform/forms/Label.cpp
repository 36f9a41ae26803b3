/*
 * Sizes and paints a caption from one set of inputs: TextFlags and ShownText feed both the
 * measuring in AdjustBounds and the drawing in Paint, so the text is drawn the way it was
 * measured. Setters that can alter the size go through AdjustBounds, while those that alter only
 * the look just call Invalidate.
 */
#include "platform/forms/Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <limits>

#include "platform/forms/WinControl.h"
#include "platform/graphics/SymbolFont.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

// Measured once it has a parent: its font then is the one it shows in, and
// no font is loaded only to measure a label that is not shown.
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TLabel::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    Invalidate();
}

void TLabel::CaptionChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

// A colour of the label's own ends its following of the parent's; SetParentColor(true) brings that
// back.
void TLabel::ColorChanged() {
    parentColor_ = false;
    Invalidate();
}

int TLabel::TextFlags() const {
    int flags = alignment_ == taRightJustify ? Qt::AlignRight : alignment_ == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= layout_ == tlBottom ? Qt::AlignBottom : layout_ == tlCenter ? Qt::AlignVCenter : Qt::AlignTop;
    if (wordWrap_) flags |= Qt::TextWordWrap;
    return flags;
}

String TLabel::ShownText() const { return IsSymbolFont(Font().Name) ? SymbolCodes(Caption()) : Caption(); }

// Without a parent the label falls back on its own colour, even while parentColor_ is set.
TColor TLabel::GroundColor() const { return parentColor_ && Parent() ? Parent()->Color() : Color(); }

void TLabel::AdjustBounds() {
    if (!autoSize_ || !Parent()) return;
    const QFontMetrics metrics(ToQFont(Font()));
    const QString text = ToQt(ShownText());
    if (wordWrap_) {
        // The width is fixed and the height practically unlimited, so the wrapping alone decides
        // the height; where the rectangle lies depends on the layout and is not used.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, Width(), std::numeric_limits<int>::max() / 2), TextFlags(), text);
        // An empty caption still keeps the height of one line.
        SetBounds(Left(), Top(), Width(), std::max(wrapped.height(), metrics.height()));
    } else {
        const QSize size = metrics.size(TextFlags(), text);
        SetBounds(Left(), Top(), size.width(), std::max(size.height(), metrics.height()));
    }
}

void TLabel::Paint() {
    const TRect area = ClientRect();
    // A disabled label is drawn in the grey system colour, whatever its font's colour.
    const TColor ink = Enabled() ? Font().Color : clGrayText;
    GraphicsNative::PaintWith(*Canvas(), area, [&](QPainter& painter) {
        if (!transparent_) painter.fillRect(ToQt(area), ToQColor(GroundColor()));
        painter.setFont(ToQFont(Font()));
        painter.setPen(ToQColor(ink));
        painter.drawText(ToQt(area), TextFlags(), ToQt(ShownText()));
    });
}
