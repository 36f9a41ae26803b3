/*
 * Lays a bar's controls out in one row and lets its buttons mirror an action. Changes of button
 * size, indent, button style or the set of controls end in Arrange, which works out the whole row
 * again. A button finds its bar through Parent and draws its glyph from the bar's image list.
 */
#include "platform/forms/ToolBar.h"

#include "platform/forms/Actions.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/SurfaceWidget.h"

namespace {
constexpr int kControlTop = 2;
constexpr int kSeparatorWidth = 8;
}  // namespace

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    FormsNative::SetHandle(*this, new SurfaceWidget(*this, nullptr));
    SetBounds(0, 0, 150, 29);
}

void TToolBar::SetButtonSize(int width, int height) {
    buttonWidth_ = width;
    buttonHeight_ = height;
    Arrange();
}

void TToolBar::SetIndent(int indent) {
    indent_ = indent;
    Arrange();
}

void TToolBar::SetImages(TImageList* images) {
    images_ = images;
    Invalidate();
}

void TToolBar::Arrange() {
    int x = indent_;
    for (TControl* control : Controls()) {
        const auto* button = dynamic_cast<TToolButton*>(control);
        // Only tbsButton buttons take the bar's width. With no indent, a button, a separator and a
        // button stand at 0, 23 and 31 by default.
        const bool sized = button && button->Style() == tbsButton;
        const int width = sized ? buttonWidth_ : control->Width();
        const int height = sized || button ? buttonHeight_ : control->Height();
        if (control->BoundsRect() != Bounds(x, kControlTop, width, height))
            control->SetBounds(x, kControlTop, width, height);
        x += width;
    }
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// The action holds callbacks that capture this button, so they must be withdrawn before it goes.
TToolButton::~TToolButton() { SetAction(nullptr); }

void TToolButton::SetStyle(TToolButtonStyle style) {
    style_ = style;
    // The width is set before Arrange, which reads a separator's own width.
    if (style_ == tbsSeparator) SetWidth(kSeparatorWidth);
    if (auto* bar = dynamic_cast<TToolBar*>(Parent())) bar->Arrange();
}

void TToolButton::SetAction(TAction* action) {
    if (action_) action_->RemoveClient(this);
    action_ = action;
    if (action_) {
        // The second callback only forgets the pointer, so neither a later SetAction nor the
        // destructor calls RemoveClient on that action.
        action_->AddClient(this, [this] { FollowAction(); }, [this] { action_ = nullptr; });
        FollowAction();
    }
}

void TToolButton::FollowAction() {
    Hint = action_->Hint();
    ImageIndex = action_->ImageIndex();
    SetEnabled(action_->Enabled());
    Invalidate();
}

void TToolButton::Click() {
    if (!Enabled() || style_ == tbsSeparator) return;
    if (action_) action_->Execute();
    else TGraphicControl::Click();
}

void TToolButton::Paint() {
    const auto* bar = dynamic_cast<TToolBar*>(Parent());
    if (style_ == tbsSeparator || !bar || !bar->Images()) return;
    const TImageList& images = *bar->Images();
    // a disabled button shows no glyph
    if (!Enabled()) return;
    // Centres the glyph: a 16 pixel image on a 23 by 22 button is drawn at 3, 3.
    images.Draw(*Canvas(), (Width() - images.Width) / 2, (Height() - images.Height) / 2, ImageIndex);
}
