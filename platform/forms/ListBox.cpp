#include "platform/forms/ListBox.h"

#include <QListWidget>

#include "platform/forms/Application.h"
#include "platform/graphics/QtBridge.h"

namespace {
constexpr int kDefaultWidth = 121, kDefaultHeight = 97;

QListWidget* ListOf(const TWinControl* control) { return static_cast<QListWidget*>(control->Handle()); }
}  // namespace

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    auto* list = new QListWidget;
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list, &QListWidget::currentRowChanged, [this](int) {
        if (!settingIndex_) Application->Dispatch([this] { Click(); });
    });
    SetHandle(list);
    SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
    TabStop = true;
    items_.OnChange = [this](TObject*) { Refill(); };
}

void TListBox::Refill() {
    QListWidget* list = ListOf(this);
    settingIndex_ = true;
    list->clear();
    for (int i = 0; i < items_.Count(); ++i) {
        auto* item = new QListWidgetItem(ToQt(items_[i]), list);
        item->setSizeHint(QSize(0, itemHeight_));
    }
    list->setCurrentRow(-1);
    settingIndex_ = false;
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    Refill();
}

int TListBox::ItemIndex() const { return ListOf(this)->currentRow(); }

void TListBox::SetItemIndex(int index) {
    settingIndex_ = true;
    ListOf(this)->setCurrentRow(index >= 0 && index < items_.Count() ? index : -1);
    settingIndex_ = false;
}
