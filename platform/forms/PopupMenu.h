#pragma once
// Context menus: a column of items shown at the mouse, for a control (its
// PopupMenu opens on a right click, a parent's when it has none of its own)
// or for a notification-area icon.
#include <memory>

#include "platform/forms/Menus.h"

class TControl;

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    String ClassName() const override { return "TPopupMenu"; }

    TMenuItem* Items() { return items_.get(); }
    // Shows the menu with its top-left corner at (x, y) of the screen; it
    // stays open until an item is chosen or the user clicks elsewhere.
    void Popup(int x, int y);

private:
    friend struct FormsNative;
    // For the window layer and tests: the menu shown.
    QMenu* Menu() const { return menu_.get(); }
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<TMenuItem> items_;  // goes first, leaving the menu
};

// A right click at (x, y) of the control: opens its PopupMenu there, or the
// nearest parent's.
void ContextPopup(TControl* control, int x, int y);
