#include "platform/dbcontrols/DBNavigator.h"

#include <QIcon>
#include <QResizeEvent>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "platform/data/DataSet.h"
#include "platform/dbcontrols/DBTexts.h"
#include "platform/dbcontrols/internal/NavigatorGlyphs.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
const std::array<const char*, kNavigateButtonCount> kHints = {
    "Первая запись",        "Предыдущая запись",  "Следующая запись", "Последняя запись",   "Вставить запись",
    "Удалить запись",       "Изменить запись",    "Сохранить запись", "Отменить изменения", "Обновить данные"};

class BarWidget : public QWidget {
public:
    explicit BarWidget(TDBNavigator& bar) : bar_(bar) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        bar_.LayOut();
    }

private:
    TDBNavigator& bar_;
};
// Shows a button's tool tip while the bar's ShowHint holds.
class HintFilter : public QObject {
public:
    HintFilter(TDBNavigator& bar, TNavigateBtn button, QObject* parent) : QObject(parent), bar_(bar), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        if (bar_.ShowHint())
            QToolTip::showText(help->globalPos(), ToQt(TDBNavigator::Hint(button_)), static_cast<QWidget*>(watched));
        else
            QToolTip::hideText();
        return true;
    }

private:
    TDBNavigator& bar_;
    TNavigateBtn button_;
};
}  // namespace

class TDBNavigator::Link : public TDataLink {
public:
    explicit Link(TDBNavigator& bar) : bar_(bar) {}
    void ActiveChanged() override { bar_.UpdateButtons(); }
    void DataSetChanged() override { bar_.UpdateButtons(); }
    void DataSetScrolled(int) override { bar_.UpdateButtons(); }
    void EditingChanged() override { bar_.UpdateButtons(); }

private:
    TDBNavigator& bar_;
};

TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner), link_(std::make_unique<Link>(*this)) {
    auto* widget = new BarWidget(*this);
    for (int b = 0; b < kNavigateButtonCount; ++b) {
        auto* button = new QToolButton(widget);
        button->setIcon(QIcon(NavigatorGlyph(TNavigateBtn(b))));
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(new HintFilter(*this, TNavigateBtn(b), button));
        QObject::connect(button, &QToolButton::clicked,
                         [this, b] { Application->Dispatch([this, b] { BtnClick(TNavigateBtn(b)); }); });
        buttons_[size_t(b)] = button;
    }
    FormsNative::SetHandle(*this, widget);
    SetBounds(0, 0, 240, 25);
    UpdateButtons();
}

TDBNavigator::~TDBNavigator() { link_->SetDataSource(nullptr); }

TDataSource* TDBNavigator::DataSource() const { return link_->DataSource(); }

void TDBNavigator::SetDataSource(TDataSource* source) {
    link_->SetDataSource(source);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(const TButtonSet& buttons) {
    visible_ = buttons;
    for (int b = 0; b < kNavigateButtonCount; ++b) buttons_[size_t(b)]->setVisible(ButtonVisible(TNavigateBtn(b)));
    LayOut();
}

String TDBNavigator::Hint(TNavigateBtn button) { return kHints[size_t(button)]; }

TRect TDBNavigator::ButtonBounds(TNavigateBtn button) const {
    if (!ButtonVisible(button)) return TRect();
    return FromQt(buttons_[size_t(button)]->geometry());
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const { return buttons_[size_t(button)]->isEnabled(); }

void TDBNavigator::LayOut() {
    const int count = static_cast<int>(visible_.size());
    const int width = FormsNative::Handle(*this)->width(), height = FormsNative::Handle(*this)->height();
    int index = 0;
    for (TNavigateBtn button : visible_) {
        // Even shares: the remainder of the division goes one pixel at a time.
        const int left = index * width / count, right = (index + 1) * width / count;
        buttons_[size_t(button)]->setGeometry(left, 0, right - left, height);
        ++index;
    }
}

void TDBNavigator::UpdateButtons() {
    TDataSet* data = link_->Active() ? link_->DataSet() : nullptr;
    std::array<bool, kNavigateButtonCount> on{};
    if (data) {
        const bool editing = data->State() == dsEdit || data->State() == dsInsert;
        const bool empty = data->IsEmpty();
        const bool atFirst = empty || data->CurrentIndex() == 0;
        // One row ahead is read at most: the bar never reads the table.
        const bool atLast = empty || data->Eof() || !data->HasRow(data->CurrentIndex() + 1);
        const bool canModify = data->CanModify();
        on[nbFirst] = on[nbPrior] = !atFirst;
        on[nbNext] = on[nbLast] = !atLast;
        on[nbInsert] = canModify;
        on[nbDelete] = canModify && !empty;
        on[nbEdit] = canModify && !editing;
        on[nbPost] = on[nbCancel] = editing;
        on[nbRefresh] = true;
    }
    for (int b = 0; b < kNavigateButtonCount; ++b) buttons_[size_t(b)]->setEnabled(on[size_t(b)]);
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    if (!ButtonEnabled(button)) return;
    Act(button);
}

void TDBNavigator::Act(TNavigateBtn button) {
    TDataSet* data = link_->DataSet();
    switch (button) {
        case nbFirst: data->First(); break;
        case nbPrior: data->Prior(); break;
        case nbNext: data->Next(); break;
        case nbLast: data->Last(); break;
        case nbInsert: data->Insert(); break;
        case nbDelete:
            if (ConfirmDelete &&
                MessageBoxA(nullptr, kDeleteQuestion, Application->Title().c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                return;
            data->Delete();
            break;
        case nbEdit: data->Edit(); break;
        case nbPost: data->Post(); break;
        case nbCancel: data->Cancel(); break;
        case nbRefresh: data->Refresh(); break;
    }
}
