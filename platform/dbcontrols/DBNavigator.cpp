/*
 * Keeps a row of tool buttons in step with a data set and turns clicks into calls on it. A private
 * data link passes its notices on to UpdateButtons, which works out afresh which buttons are
 * enabled. A click takes the other way: BtnClick tests the enabled state, then Act calls the data
 * set. The hints and the button array are indexed by the value of TNavigateBtn, so their order
 * must follow the enum.
 */
#include "platform/dbcontrols/DBNavigator.h"

#include <QToolButton>

#include "platform/data/DataSet.h"
#include "platform/dbcontrols/DBTexts.h"
#include "platform/dbcontrols/internal/NavigatorGlyphs.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/internal/ButtonBar.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
const std::array<const char*, kNavigateButtonCount> kHints = {
    "Первая запись",        "Предыдущая запись",  "Следующая запись", "Последняя запись",   "Вставить запись",
    "Удалить запись",       "Изменить запись",    "Сохранить запись", "Отменить изменения", "Обновить данные"};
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
    QWidget* widget = NewButtonBar([this] { LayOut(); });
    for (int b = 0; b < kNavigateButtonCount; ++b) {
        const auto button = TNavigateBtn(b);
        buttons_[size_t(b)] = AddBarButton(*widget, *this, NavigatorGlyph(button), Hint(button),
                                           [this, button] { BtnClick(button); });
    }
    FormsNative::SetHandle(*this, widget);
    SetBounds(0, 0, 240, 25);
    UpdateButtons();
}

// Detached while the members are still alive: link_ is declared before the buttons and the visible
// set, so it is destroyed after them, and a notice coming then would reach members already gone.
TDBNavigator::~TDBNavigator() { link_->SetDataSource(nullptr); }

TDataSource* TDBNavigator::DataSource() const { return link_->DataSource(); }

void TDBNavigator::SetDataSource(TDataSource* source) {
    link_->SetDataSource(source);
    // Done here directly, so the buttons are right whatever notices the change of source sends.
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
    std::vector<QToolButton*> shown;
    // The set iterates in enum order, so {nbLast, nbFirst} still puts the first-record button on
    // the left.
    for (TNavigateBtn button : visible_) shown.push_back(buttons_[size_t(button)]);
    LayOutEvenly(*FormsNative::Handle(*this), shown);
}

void TDBNavigator::UpdateButtons() {
    TDataSet* data = link_->Active() ? link_->DataSet() : nullptr;
    // Starts all false, which is the whole answer when no data set is open.
    std::array<bool, kNavigateButtonCount> on{};
    if (data) {
        const bool editing = data->State() == dsEdit || data->State() == dsInsert;
        const bool empty = data->IsEmpty();
        const bool atFirst = empty || data->CurrentIndex() == 0;
        // One row ahead is read at most: the bar never reads the table.
        const bool atLast = empty || data->Eof() || !data->HasRow(data->CurrentIndex() + 1);
        const bool canModify = data->CanModify();
        // With three rows and the current index 2, HasRow(3) is false: next and last go grey while
        // first and prior stay on. An empty set counts as being at both ends, so all four go grey.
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
    // Act uses the data set without a null test. This check stands in for it, since UpdateButtons
    // enables nothing without an open data set.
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
            // With ConfirmDelete off the question is skipped; otherwise any answer but OK leaves
            // the record alone.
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
