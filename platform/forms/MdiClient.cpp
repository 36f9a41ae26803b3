/*
 * Wraps a QMdiArea and keeps three things in step: the list of child forms, the QMdiSubWindow
 * around each of them, and the items that list them in the window menu. Adopt and Release are the
 * ways in and out of children_, and both end in Changed, which refreshes the menu and the frame's
 * actions. The arranging methods choose the children, get rectangles from the layout functions and
 * apply them to the windows. Qt's signals come back through Application->Dispatch and lead to the
 * same refresh.
 */
#include "platform/forms/MdiClient.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menus.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
const char* const kListSeparator = "-";

// "&1 Caption": the first nine children are chosen by their digit.
String ListCaption(int index, const String& caption) {
    // Index 0 gives "&1 Caption" and index 8 "&9 Caption"; index 9 gives "10 Caption", with no
    // access key.
    constexpr int kDigits = 9;
    return (index < kDigits ? "&" : "") + std::to_string(index + 1) + " " + caption;
}
}  // namespace

TMdiClient::TMdiClient(TForm* frame) : TWinControl(frame), frame_(frame) {
    auto* area = new QMdiArea;
    area->setActivationOrder(QMdiArea::CreationOrder);
    // The handle must be set before the colour, because ColorChanged reaches the widget through
    // Area().
    FormsNative::SetHandle(*this, area);
    QObject::connect(area, &QMdiArea::subWindowActivated,
                     [this](QMdiSubWindow*) { Application->Dispatch([this] { RebuildWindowMenu(); }); });
    SetColor(clAppWorkSpace);
    SetParent(frame);
    SetAlign(alClient);
}

TMdiClient::~TMdiClient() {
    // The loop walks a copy, since a child that leaves through Release is erased from children_
    // and would upset an iteration over the list itself.
    for (TForm* child : std::vector<TForm*>(children_)) child->LeaveMdiFrame();
    listItems_.clear();
}

QMdiArea* TMdiClient::Area() const { return static_cast<QMdiArea*>(FormsNative::Handle(*this)); }

void TMdiClient::ColorChanged() { Area()->setBackground(QBrush(ToQColor(Color()))); }

TRect TMdiClient::AreaRect() const {
    const QSize size = Area()->viewport()->size();
    return Rect(0, 0, size.width(), size.height());
}

int TMdiClient::CascadeStep() const {
    const QStyle* style = Area()->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight) + style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
}

TPoint TMdiClient::ChildFrameSize(const QMdiSubWindow* window) {
    const QMargins m = window->contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void TMdiClient::Adopt(TForm* child) {
    auto* window = new QMdiSubWindow;
    // Closing the window must not delete it: the child form still points to it through mdiWindow_.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    Area()->addSubWindow(window);  // first: the area gives its windows their flags
    // the form's window takes any size its frame gives it, down to a single pixel
    FormsNative::Handle(*child)->setMinimumSize(1, 1);
    FormsNative::Handle(*child)->setParent(window, Qt::Widget);
    window->setWidget(FormsNative::Handle(*child));
    // a child before it shows: placed and framed by the frame, never a window of its own
    child->mdiWindow_ = window;
    child->mdiFrame_ = frame_;
    FormsNative::Handle(*child)->show();  // the window around it shows and hides the child
    window->setWindowTitle(ToQt(child->Caption()));
    window->setWindowIcon(FormsNative::Handle(*child)->windowIcon());
    window->ensurePolished();  // the style gives the frame its margins
    children_.push_back(child);
    // The child takes the current slot, and the next slot is worked out for the one after it. Both
    // calls use the area's size as it is now, so resizing the frame changes where later children
    // open.
    const TRect place = DefaultChildBounds(AreaRect(), nextSlot_, CascadeStep());
    nextSlot_ = NextDefaultSlot(AreaRect(), nextSlot_, CascadeStep());
    window->setGeometry(place.Left, place.Top, place.Width(), place.Height());
    child->SetBounds(place.Left, place.Top, place.Width(), place.Height());
    QObject::connect(window, &QMdiSubWindow::windowStateChanged,
                     [this](Qt::WindowStates, Qt::WindowStates) { Application->Dispatch([this] { Changed(); }); });
    Changed();
}

// A form that is not in the list is ignored, so a second call for the same child does nothing.
void TMdiClient::Release(TForm* child) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // The area gives the window up without deleting it.
    if (child->mdiWindow_) Area()->removeSubWindow(child->mdiWindow_);
    // Once the area is empty, the next child opens in the top left corner again.
    if (children_.empty()) nextSlot_ = 0;
    Changed();
}

void TMdiClient::ChildChanged() { RebuildWindowMenu(); }

// For changes that can affect the frame's actions as well as the menu; ChildChanged refreshes the
// menu alone.
void TMdiClient::Changed() {
    RebuildWindowMenu();
    frame_->UpdateActions();
}

TForm* TMdiClient::ActiveChild() const {
    const QMdiSubWindow* active = Area()->activeSubWindow();
    for (TForm* child : children_)
        if (child->mdiWindow_ == active) return child;
    // Reached when the area has no active window, or one that belongs to none of the children.
    return nullptr;
}

void TMdiClient::Activate(TForm* child) {
    if (!child->mdiWindow_) return;
    // A minimised child is restored first, so that choosing it in the menu brings back its
    // contents and not just its title bar.
    if (child->mdiWindow_->isMinimized()) child->mdiWindow_->showNormal();
    Area()->setActiveSubWindow(child->mdiWindow_);
    RebuildWindowMenu();
}

std::vector<TForm*> TMdiClient::ArrangedChildren() const {
    std::vector<TForm*> arranged;
    for (TForm* child : children_)
        if (child->mdiWindow_->isVisible() && !child->mdiWindow_->isMinimized()) arranged.push_back(child);
    TForm* active = ActiveChild();
    const auto it = std::find(arranged.begin(), arranged.end(), active);
    // Moves the active child to the end and keeps the order of the others: A, B, C, D with B
    // active becomes A, C, D, B. Place raises the windows in this order, so the active one ends on
    // top.
    if (it != arranged.end()) std::rotate(it, it + 1, arranged.end());
    return arranged;
}

// The two lists run in parallel: places needs at least one rectangle for each child.
void TMdiClient::Place(const std::vector<TForm*>& children, const std::vector<TRect>& places) {
    for (size_t i = 0; i < children.size(); ++i) {
        TForm* child = children[i];
        // A maximised window fills the area, so it returns to its normal state before it takes its
        // new bounds.
        if (child->mdiWindow_->isMaximized()) child->mdiWindow_->showNormal();
        child->SetBounds(places[i].Left, places[i].Top, places[i].Width(), places[i].Height());
        child->mdiWindow_->raise();
    }
}

void TMdiClient::Cascade() {
    const std::vector<TForm*> arranged = ArrangedChildren();
    Place(arranged, CascadeBounds(AreaRect(), int(arranged.size()), CascadeStep()));
}

void TMdiClient::Tile(TileDirection direction) {
    const std::vector<TForm*> arranged = ArrangedChildren();
    Place(arranged, TileBounds(AreaRect(), int(arranged.size()), direction));
}

void TMdiClient::MinimizeAll() {
    for (TForm* child : children_) child->mdiWindow_->showMinimized();
    // The icons are lined up only after all the windows are minimised, as ArrangeIcons goes by
    // their state and size at that moment.
    ArrangeIcons();
}

void TMdiClient::ArrangeIcons() {
    std::vector<QMdiSubWindow*> minimized;
    std::vector<TPoint> sizes;
    for (TForm* child : children_)
        if (child->mdiWindow_->isMinimized()) {
            minimized.push_back(child->mdiWindow_);
            sizes.push_back({child->mdiWindow_->width(), child->mdiWindow_->height()});
        }
    const std::vector<TRect> places = IconRowBounds(AreaRect(), sizes);
    // Both lists were filled in the same pass, so places[i] belongs to minimized[i]. The windows
    // only move; their size stays.
    for (size_t i = 0; i < minimized.size(); ++i) minimized[i]->move(places[i].Left, places[i].Top);
}

void TMdiClient::SetWindowMenu(TMenuItem* menu) {
    // The old items go before the menu changes, so none stays behind in the previous one. With a
    // null menu the list then stays empty.
    listItems_.clear();
    windowMenu_ = menu;
    RebuildWindowMenu();
}

// Items are changed in place, so choosing one can change the list it is in;
// they go only when children leave.
void TMdiClient::RebuildWindowMenu() {
    if (!windowMenu_) return;
    // One item for each child plus the separator before them: three children need four items, no
    // children need none.
    const size_t wanted = children_.empty() ? 0 : children_.size() + 1;
    if (listItems_.size() > wanted) listItems_.resize(wanted);  // each item leaves its menu as it goes
    while (listItems_.size() < wanted) {
        auto item = std::make_unique<TMenuItem>(nullptr);
        if (listItems_.empty()) item->SetCaption(kListSeparator);
        // The separator takes place 0 in listItems_, so the item added at place 1 stands for child
        // 0.
        const size_t index = listItems_.size() - (listItems_.empty() ? 0 : 1);
        if (!listItems_.empty())
            item->OnClick = [this, index](TObject*) {
                // The item remembers a position, not a form, so it stays usable when children
                // leave and others move up; the position is checked when the item is chosen.
                if (index < children_.size()) Activate(children_[index]);
            };
        windowMenu_->Add(item.get());
        listItems_.push_back(std::move(item));
    }
    const TForm* active = ActiveChild();
    for (size_t i = 0; i < children_.size(); ++i) {
        listItems_[i + 1]->SetCaption(ListCaption(int(i), children_[i]->Caption()));
        listItems_[i + 1]->SetChecked(children_[i] == active);
    }
}
