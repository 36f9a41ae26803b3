#include "platform/forms/GroupBox.h"

#include <QFontMetrics>

#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kCaptionInset = 8;  // from the frame's left end to the caption
constexpr int kCaptionGap = 2;    // between the frame line and the caption's text
constexpr int kCaptionBelow = 4;  // from the caption's foot to the first aligned child

int CaptionHeight(const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }
}  // namespace

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    FormsNative::SetHandle(*this, new SurfaceWidget(*this, nullptr));
    SetBounds(0, 0, 185, 105);
}

TRect TGroupBox::AlignArea() const {
    const TRect r = ClientRect();
    const int top = r.Top + CaptionHeight(Font()) + kCaptionBelow;
    return Rect(r.Left + 2, top, std::max(r.Left + 2, r.Right - 2), std::max(top, r.Bottom - 2));
}

void TGroupBox::FontChanged() {
    TWinControl::FontChanged();
    Realign();
    Invalidate();
}

// An etched frame: a shaded line with a highlighted one inside and below it,
// broken at the top where the caption stands.
void TGroupBox::PaintWindow(TCanvas& canvas) {
    const TRect r = ClientRect();
    canvas.Brush->Style = bsSolid;
    canvas.Brush->Color = Color();
    canvas.FillRect(r);
    const int lineTop = CaptionHeight(Font()) / 2;
    const TRect outer = Rect(r.Left, r.Top + lineTop, r.Right - 1, r.Bottom - 1);
    const TRect inner = Rect(r.Left + 1, r.Top + lineTop + 1, r.Right, r.Bottom);
    canvas.Brush->Style = bsClear;
    canvas.Pen->Color = clBtnHighlight;
    canvas.Rectangle(inner);
    canvas.Pen->Color = clBtnShadow;
    canvas.Rectangle(outer);
    if (Caption().empty()) return;
    *canvas.Font = Font();
    const int textWidth = canvas.TextWidth(Caption());
    const TRect textBox = Rect(r.Left + kCaptionInset, r.Top, r.Left + kCaptionInset + textWidth + 2 * kCaptionGap,
                               r.Top + CaptionHeight(Font()));
    canvas.Brush->Style = bsSolid;
    canvas.Brush->Color = Color();
    canvas.FillRect(textBox);
    GraphicsNative::PaintWith(canvas, textBox, [&](QPainter& painter) {
        painter.setFont(ToQFont(Font()));
        painter.setPen(ToQColor(Enabled() ? Font().Color : clGrayText));
        painter.drawText(ToQt(textBox), Qt::AlignCenter | Qt::TextSingleLine, ToQt(Caption()));
    });
}
