/*
 * Builds a tree of menu items in which each item owns a QAction, and the items under it are shown
 * in a host widget: the bar or pop-up for a root, a drop-down made on demand for others. Setters
 * store a value and push it to the QAction through UpdateAction or UpdateGlyphs. A chosen or
 * hovered QAction comes back through Application->Dispatch. The tree holds plain pointers, so Add,
 * Remove and the destructor must keep parent_ and items_ in agreement.
 */
#include "platform/forms/Menus.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/forms/Actions.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {

constexpr unsigned short kKeyMask = 0x00FF;
constexpr unsigned short kFirstFunctionKey = 0x70, kLastFunctionKey = 0x87;
const char* const kSeparatorCaption = "-";

// Letters and digits have the same codes in Qt, while function keys are shifted to Qt's range:
// 0x4074 has key 0x74, four past 0x70, and gives Ctrl+F5. Other keys yield an empty sequence,
// which leaves the item without a shortcut.
QKeySequence SequenceOf(TShortCut shortCut) {
    const int key = shortCut & kKeyMask;
    int qtKey = 0;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) qtKey = key;
    else if (key >= kFirstFunctionKey && key <= kLastFunctionKey) qtKey = Qt::Key_F1 + (key - kFirstFunctionKey);
    if (!qtKey) return {};
    int modifiers = 0;
    if (shortCut & scShift) modifiers |= Qt::SHIFT;
    if (shortCut & scCtrl) modifiers |= Qt::CTRL;
    if (shortCut & scAlt) modifiers |= Qt::ALT;
    return QKeySequence(qtKey | modifiers);
}

}  // namespace

TShortCut ShortCut(unsigned short key, TShiftState shift) {
    // The mask keeps high bits of the key from passing for held-key flags. 'S' (0x53) with Ctrl
    // gives 0x4053.
    TShortCut s = key & kKeyMask;
    if (shift.Contains(ssShift)) s |= scShift;
    if (shift.Contains(ssCtrl)) s |= scCtrl;
    if (shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>()) {
    QObject::connect(action_.get(), &QAction::triggered, [this] { Application->Dispatch([this] { Click(); }); });
    QObject::connect(action_.get(), &QAction::hovered,
                     [this] { Application->Dispatch([this] { Application->SetHint(GetLongHint(Hint)); }); });
}

TMenuItem::~TMenuItem() {
    // The bound action holds callbacks that capture this item, so it has to let go of them first.
    SetAction(nullptr);
    if (parent_) parent_->Remove(this);
    for (TMenuItem* item : items_) item->parent_ = nullptr;
    action_.reset();  // before the drop-down it shows
}

void TMenuItem::SetCaption(const String& caption) {
    caption_ = caption;
    UpdateAction();
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateAction();
}

void TMenuItem::SetVisible(bool visible) {
    visible_ = visible;
    UpdateAction();
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    UpdateAction();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    UpdateAction();
}

void TMenuItem::SetImageIndex(int index) {
    imageIndex_ = index;
    UpdateGlyphs();
}

// Only the root item carries the images, so the walk goes up to it. The shared life flag is read
// before the pointer is handed out; once it reads false, the items show no glyphs.
const TImageList* TMenuItem::Images() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->images_ && root->imagesLife_->load(std::memory_order_acquire) ? root->images_ : nullptr;
}

void TMenuItem::UpdateGlyphs() {
    const TImageList* images = Images();
    action_->setIcon(images ? FormsNative::Icon(*images, imageIndex_) : QIcon());
    for (TMenuItem* item : items_) item->UpdateGlyphs();
}

void TMenuItem::UpdateAction() {
    action_->setSeparator(caption_ == kSeparatorCaption);
    // The bound action's caption is only displayed, not copied into caption_, so a caption set
    // later takes over.
    action_->setText(ToQt(caption_.empty() && boundAction_ ? boundAction_->Caption() : caption_));
    action_->setEnabled(enabled_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setVisible(visible_);
    action_->setShortcut(SequenceOf(shortCut_));
}

QWidget* TMenuItem::ItemHost() {
    // A root item uses the bar or pop-up it was given. Another item gets its QMenu at the first
    // call, so an item that has had no sub-items stays a plain command.
    if (host_) return host_;
    if (!dropDown_) {
        dropDown_ = std::make_unique<QMenu>();
        action_->setMenu(dropDown_.get());
        // the status line empties once no item of the drop-down is under the mouse
        QObject::connect(dropDown_.get(), &QMenu::aboutToHide,
                         [] { Application->Dispatch([] { Application->SetHint(""); }); });
    }
    return dropDown_.get();
}

void TMenuItem::Add(TMenuItem* item) {
    // Adding an item again to the same parent changes nothing, not even its place in the order.
    if (!item || item->parent_ == this) return;
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
    ItemHost()->addAction(item->action_.get());
    // The item may now have another root, and so other images, as may the items under it.
    item->UpdateGlyphs();
}

void TMenuItem::Remove(TMenuItem* item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    ItemHost()->removeAction(item->action_.get());
    // With parent_ cleared the item is its own root, so it drops the glyphs of the menu it left.
    item->UpdateGlyphs();
}

TMenuItem* TMenuItem::SetAction(TAction* action) {
    if (boundAction_) boundAction_->RemoveClient(this);
    boundAction_ = action;
    if (boundAction_) {
        // The first callback copies the action's state again; the second only forgets the pointer,
        // so no call back into the action follows.
        boundAction_->AddClient(this, [this] { FollowAction(); }, [this] { boundAction_ = nullptr; });
        FollowAction();
    }
    return this;
}

void TMenuItem::FollowAction() {
    Hint = boundAction_->Hint();
    // The fields are set directly so that UpdateAction runs once for them all. The glyph needs
    // SetImageIndex, as UpdateAction does not touch icons.
    shortCut_ = boundAction_->ShortCut();
    enabled_ = boundAction_->Enabled();
    UpdateAction();
    SetImageIndex(boundAction_->ImageIndex());
}

void TMenuItem::Click() {
    if (!enabled_) return;
    // A bound action takes precedence: OnClick is not called while there is one.
    if (boundAction_) boundAction_->Execute();
    else if (OnClick) OnClick(this);
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner), bar_(std::make_unique<QMenuBar>()), items_(std::make_unique<TMenuItem>(nullptr)) {
    // Keeps the bar inside the form's window, even where the platform offers a menu bar of its
    // own.
    bar_->setNativeMenuBar(false);
    bar_->setFont(ToQFont(TFont{}));
    items_->host_ = bar_.get();
}

void TMainMenu::SetImages(TImageList* images) {
    images_ = images;
    items_->images_ = images;
    // The life flag must change together with the pointer, because Images() reads it whenever the
    // pointer is set.
    items_->imagesLife_ = images ? images->Life() : nullptr;
    items_->UpdateGlyphs();
}

TMainMenu::~TMainMenu() {
    // The form lets go of the bar here, while bar_ still exists; members are destroyed after this
    // body.
    if (form_) form_->SetMenu(nullptr);
}
