#pragma once
// A bar of buttons that move through and edit the data set of its data
// source: first, prior, next, last, insert, delete, edit, post, cancel,
// refresh, in that order. The visible buttons share the bar's width evenly
// and are laid out again when it resizes or the set changes; each is enabled
// by the state of the data set (none without an open one). Deleting asks
// first while ConfirmDelete holds. While ShowHint holds, each button shows its
// own tool tip.
#include <array>
#include <memory>
#include <set>

#include "platform/data/DataSource.h"
#include "platform/forms/WinControl.h"

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TButtonSet = std::set<TNavigateBtn>;
inline constexpr int kNavigateButtonCount = 10;
inline const TButtonSet kAllNavigateButtons = {nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                                               nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

class QToolButton;

class TDBNavigator : public TWinControl {
public:
    explicit TDBNavigator(TComponent* owner);
    ~TDBNavigator() override;
    String ClassName() const override { return "TDBNavigator"; }

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    const TButtonSet& VisibleButtons() const { return visible_; }
    void SetVisibleButtons(const TButtonSet& buttons);
    bool ConfirmDelete = true;

    // Presses a button as a click on it does (nothing when it is disabled).
    void BtnClick(TNavigateBtn button);
    bool ButtonEnabled(TNavigateBtn button) const;
    bool ButtonVisible(TNavigateBtn button) const { return visible_.count(button) > 0; }
    // The button's place on the bar, in the bar's client coordinates (empty when hidden).
    TRect ButtonBounds(TNavigateBtn button) const;
    // The tool tip of a button.
    static String Hint(TNavigateBtn button);

    // For the window layer.
    void LayOut();

private:
    class Link;
    void UpdateButtons();
    void Act(TNavigateBtn button);

    std::unique_ptr<Link> link_;
    std::array<QToolButton*, kNavigateButtonCount> buttons_{};
    TButtonSet visible_ = kAllNavigateButtons;
};
