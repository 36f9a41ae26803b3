#pragma once
// Main menus: a bar of items at the top of a form, each item a command or a
// drop-down of further items. Items belong to their owner like any component;
// the menu tree only arranges them.
#include <memory>
#include <vector>

#include "platform/classes/Component.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TAction;
class TForm;
class TImageList;

// A key with the held keys: the key's code (letters and digits as their
// upper-case characters, function keys from 0x70) plus the flags below. The
// bar answers letters, digits and function keys.
using TShortCut = unsigned short;
inline constexpr TShortCut scNone = 0;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(unsigned short key, TShiftState shift);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    // Leaves its parent item; its own items stay with their owner, unparented.
    ~TMenuItem() override;
    String ClassName() const override { return "TMenuItem"; }

    // "-" makes the item a separator line; "&" marks the underlined key.
    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    // A checked item shows a check mark before its caption.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // Its long part is the application's Hint while the item is under the mouse.
    String Hint;
    TNotifyEvent OnClick;
    // The glyph from the images of the menu the item is in, shown before its
    // caption; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    // Bound to an action the item runs it when chosen and takes its shortcut,
    // hint, glyph and enabled state; it keeps a caption of its own, and takes
    // the action's only while it has none.
    TMenuItem* SetAction(TAction* action);
    TAction* BoundAction() const { return boundAction_; }

    // The items under this one, shown as its drop-down.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(size_t(index)); }
    TMenuItem* Parent() const { return parent_; }

    // Runs the action, or OnClick, as choosing the item does; a disabled item does nothing.
    virtual void Click();

private:
    friend class TMainMenu;
    friend class TPopupMenu;
    friend struct FormsNative;
    // For the window layer: the action the item is shown as.
    QAction* Action() const { return action_.get(); }
    // The widget the sub-items are shown in: a drop-down, made with the first one.
    QWidget* ItemHost();
    void UpdateAction();
    void FollowAction();
    // The images of the menu the item is in, set on its root item.
    const TImageList* Images() const;
    // The glyphs of the item and the items under it follow the menu's images.
    void UpdateGlyphs();

    String caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    int imageIndex_ = -1;
    TShortCut shortCut_ = scNone;
    TAction* boundAction_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> dropDown_;
    QWidget* host_ = nullptr;  // the bar or the pop-up, for the root item of a menu
    const TImageList* images_ = nullptr;  // of the root item's menu
    std::shared_ptr<const std::atomic<bool>> imagesLife_;
};

// The bar of a form (TForm::SetMenu); its top-level items are Items()'s items.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    // Leaves the form showing it.
    ~TMainMenu() override;
    String ClassName() const override { return "TMainMenu"; }

    TMenuItem* Items() { return items_.get(); }
    // The glyphs the items show by their ImageIndex; null for none.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

private:
    friend class TForm;
    friend struct FormsNative;
    // For the window layer: the bar a form shows above its client area.
    QMenuBar* Bar() const { return bar_.get(); }
    TForm* form_ = nullptr;  // the form showing the bar
    TImageList* images_ = nullptr;
    std::unique_ptr<QMenuBar> bar_;
    std::unique_ptr<TMenuItem> items_;  // goes first, leaving the bar
};
