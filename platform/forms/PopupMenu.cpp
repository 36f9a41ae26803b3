/*
 * Shows a QMenu whose entries are the sub-items of a root TMenuItem hosted by it, and finds the
 * menu and screen position for a right click.
 */
#include "platform/forms/PopupMenu.h"

#include <QMenu>

#include "platform/forms/WinControl.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner), menu_(std::make_unique<QMenu>()), items_(std::make_unique<TMenuItem>(nullptr)) {
    menu_->setFont(ToQFont(TFont{}));
    items_->host_ = menu_.get();
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) { menu_->popup(QPoint(x, y)); }

void ContextPopup(TControl* control, int x, int y) {
    // The menu may come from a parent, but the point stays relative to the control clicked, hence
    // two separate walks.
    TControl* owner = control;
    while (owner && !owner->PopupMenu) owner = owner->Parent();
    if (!owner) return;
    // The point on the screen: through the form's client area to its window.
    TControl* top = control;
    while (top->Parent()) top = top->Parent();
    const TPoint inForm = control->ClientToParentForm({x, y});
    QPoint at(inForm.x, inForm.y);
    // Without a window handle at the top, the point stays in form coordinates.
    if (auto* form = dynamic_cast<TWinControl*>(top); form && FormsNative::Handle(*form)) at = FormsNative::Handle(*form)->mapToGlobal(at);
    owner->PopupMenu->Popup(at.x(), at.y());
}
