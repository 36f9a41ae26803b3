// Tab controls: OnChange comes from a user's choice of another tab only.
#include <gtest/gtest.h>

#include "platform/forms/Form.h"
#include "platform/forms/TabControl.h"
#include "testing/Mouse.h"

namespace {

// Checks that a tab control raises OnChange for a user's click on another tab and not for an index
// set from code. TabsOnForm fills a form with three tabs and selects the first before it installs
// the handler, so the record of changes starts empty. Tests then mix SetTabIndex with real clicks
// and compare both the index and the record.
struct TabsOnForm {
    TabsOnForm() {
        form.SetClientSize(300, 120);
        tabs = new TTabControl(&form);
        tabs->SetParent(&form);
        tabs->SetAlign(alClient);
        for (const char* caption : {"One", "Two", "Three"}) tabs->Tabs->Add(caption);
        tabs->SetTabIndex(0);
        // The handler reads the index itself, so the record also shows that the new tab is already
        // selected when OnChange runs.
        tabs->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, tabs);
            changes.push_back(tabs->TabIndex());
        };
        form.Show();
    }
    void ClickTab(int index) {
        // Aims at the middle of the tab as the control lays it out, so the test does not depend on
        // caption widths.
        const TRect r = tabs->TabRect(index);
        ClickAt(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    TForm form{nullptr};
    TTabControl* tabs;
    std::vector<int> changes;  // the tab index each OnChange saw
};

TEST(TabControls, TabIndexSetFromCodeRaisesNoChange) {
    TabsOnForm t;
    t.tabs->SetTabIndex(2);
    EXPECT_EQ(t.tabs->TabIndex(), 2);
    // -1 means that no tab is selected.
    t.tabs->SetTabIndex(-1);
    EXPECT_EQ(t.tabs->TabIndex(), -1);
    t.tabs->SetTabIndex(7);  // no such tab: refused
    // The refused index leaves the old one in place; it is not cut down to the last tab, 2.
    EXPECT_EQ(t.tabs->TabIndex(), -1);
    EXPECT_TRUE(t.changes.empty());
}

TEST(TabControls, AClickOnAnotherTabSelectsItAndRaisesOneChange) {
    TabsOnForm t;
    t.ClickTab(1);
    EXPECT_EQ(t.tabs->TabIndex(), 1);
    EXPECT_EQ(t.changes, std::vector<int>{1});
    t.ClickTab(1);  // already selected
    EXPECT_EQ(t.changes, std::vector<int>{1});
    t.ClickTab(2);
    EXPECT_EQ(t.changes, (std::vector<int>{1, 2}));
    // The centre of the page area belongs to no tab, so neither the index nor the record may move.
    const TRect display = t.tabs->DisplayRect();
    ClickAt(t.tabs, (display.Left + display.Right) / 2, (display.Top + display.Bottom) / 2);  // not on a tab
    EXPECT_EQ(t.tabs->TabIndex(), 2);
    EXPECT_EQ(t.changes, (std::vector<int>{1, 2}));
}

TEST(TabControls, AClickAfterTabIndexFromCodeComparesWithTheNewIndex) {
    TabsOnForm t;
    t.tabs->SetTabIndex(1);
    // Tab 1 was selected from code, so this click changes nothing. A control that compared with
    // the last index it had announced would wrongly raise a change here.
    t.ClickTab(1);
    EXPECT_TRUE(t.changes.empty());
    t.ClickTab(0);
    EXPECT_EQ(t.changes, std::vector<int>{0});
}
}  // namespace
