/*
 * Keeps a QListWidget in step with the strings in items_ and turns the user's selection changes
 * into Click. A change to items_ runs Refill, which rebuilds the rows from scratch. While Refill
 * or SetItemIndex works on the widget, settingIndex_ is set, and the signal handler stays silent.
 */
#include "platform/forms/ListBox.h"

#include <QListWidget>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kDefaultWidth = 121, kDefaultHeight = 97;

QListWidget* ListOf(const TWinControl* control) { return static_cast<QListWidget*>(FormsNative::Handle(*control)); }
}  // namespace

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    auto* list = new QListWidget;
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not Qt's current row: the view makes its first row current
    // when it takes the focus, though nothing is selected.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [this] {
        if (!settingIndex_) Application->Dispatch([this] { Click(); });
    });
    FormsNative::SetHandle(*this, list);
    SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
    TabStop = true;
    items_.OnChange = [this](TObject*) { Refill(); };
}

void TListBox::Refill() {
    QListWidget* list = ListOf(this);
    // Clearing a list that has a selected row changes the selection, which would otherwise run
    // Click.
    settingIndex_ = true;
    list->clear();
    for (int i = 0; i < items_.Count(); ++i) {
        auto* item = new QListWidgetItem(ToQt(items_[i]), list);
        item->setSizeHint(QSize(0, itemHeight_));
    }
    settingIndex_ = false;
}

// The height sits in each row's size hint, so the rows are made anew, which also drops the
// selection.
void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    Refill();
}

int TListBox::ItemIndex() const {
    const QList<QListWidgetItem*> selected = ListOf(this)->selectedItems();
    return selected.isEmpty() ? -1 : ListOf(this)->row(selected.first());
}

void TListBox::SetItemIndex(int index) {
    QListWidget* list = ListOf(this);
    settingIndex_ = true;
    // An index outside the lines, such as -1, leaves nothing selected.
    if (index >= 0 && index < items_.Count()) list->setCurrentRow(index);
    else list->clearSelection();
    settingIndex_ = false;
}
