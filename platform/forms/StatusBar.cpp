/*
 * Paints a bar along the bottom of its parent, with one sunken panel of text when simplePanel_ is
 * set. The text comes from SetSimpleText, called by the program or, with autoHint_ on, by a
 * callback that copies the application's hint. Each change only invalidates the bar; PaintWindow
 * then draws from the stored fields.
 */
#include "platform/forms/StatusBar.h"

#include <QPainter>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kDefaultHeight = 19;
constexpr int kTextInset = 3;
}  // namespace

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
    FormsNative::SetHandle(*this, new SurfaceWidget(*this, nullptr));
    SetBounds(0, 0, 200, kDefaultHeight);
    SetAlign(alBottom);
    SetColor(clBtnFace);
}

void TStatusBar::SetSimplePanel(bool simplePanel) {
    simplePanel_ = simplePanel;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& text) {
    simpleText_ = text;
    Invalidate();
}

void TStatusBar::SetAutoHint(bool autoHint) {
    autoHint_ = autoHint;
    // The callback is registered once and stays registered. Switching autoHint_ off only makes it
    // do nothing, and switching it on again reuses it instead of adding a second.
    if (!autoHint_ || followingHint_) return;
    followingHint_ = true;
    Application->FollowHint(*this, [this] {
        if (autoHint_) SetSimpleText(Application->Hint());
    });
}

void TStatusBar::PaintWindow(TCanvas& canvas) {
    const TRect r = ClientRect();
    canvas.Brush->Style = bsSolid;
    canvas.Brush->Color = Color();
    canvas.FillRect(r);
    // Without the panel the bar is a bare ground; simpleText_ is kept and shows once the panel is
    // switched on.
    if (!simplePanel_) return;
    // The panel sunk below the bar's face, two pixels in.
    const TRect panel = Rect(r.Left, r.Top + 2, r.Right, r.Bottom);
    // Shadow at the top and left with highlight at the right and bottom makes the panel look
    // sunken. The highlight is drawn last and so takes the corners they share.
    canvas.Brush->Color = clBtnShadow;
    canvas.FillRect(Rect(panel.Left, panel.Top, panel.Right, panel.Top + 1));
    canvas.FillRect(Rect(panel.Left, panel.Top, panel.Left + 1, panel.Bottom));
    canvas.Brush->Color = clBtnHighlight;
    canvas.FillRect(Rect(panel.Right - 1, panel.Top, panel.Right, panel.Bottom));
    canvas.FillRect(Rect(panel.Left, panel.Bottom - 1, panel.Right, panel.Bottom));
    // Keeps the text off the edges: at the default height of 19 the panel covers rows 2 to 18 and
    // the text rows 3 to 17.
    const TRect text = Rect(panel.Left + kTextInset, panel.Top + 1, panel.Right - kTextInset, panel.Bottom - 1);
    GraphicsNative::PaintWith(canvas, text, [&](QPainter& painter) {
        painter.setFont(ToQFont(Font()));
        painter.setPen(ToQColor(Font().Color));
        painter.drawText(ToQt(text), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQt(simpleText_));
    });
}
