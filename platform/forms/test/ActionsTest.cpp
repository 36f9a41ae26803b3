// Actions and the menu items bound to them.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>

#include "platform/forms/Actions.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menus.h"
#include "platform/forms/internal/FormsNative.h"

namespace {

// Checks how an action drives the menu item bound to it, through the item's own getters and
// through the Qt action behind it. Bound builds the chain afresh for each test: the form owns a
// list, an action registered in that list and an item tied to the action. Running the action ends
// in OnExecute, which counts in runs, so a test can tell an execution from a click that went
// nowhere.
struct Bound {
    Bound() {
        list = new TActionList(&form);
        open = new TAction(&form);
        open->SetActionList(list);
        open->Category = "File";
        open->SetCaption("&Open");
        open->SetHint("Open|Open a file");
        open->SetImageIndex(7);
        // 16463 is 16384 + 79, and 79 is the code of the letter O; the Qt side shows it as Ctrl+O.
        open->SetShortCut(16463);
        open->OnExecute = [this](TObject* sender) {
            EXPECT_EQ(sender, open);
            ++runs;
        };
        item = new TMenuItem(&form);
        item->SetCaption("&Открыть");
        // The caption is set before the action is bound, so binding has a caption it could
        // overwrite.
        item->SetAction(open);
    }
    TForm form{nullptr};
    TActionList* list;
    TAction* open;
    TMenuItem* item;
    int runs = 0;
};

TEST(Actions, AnItemKeepsItsCaptionAndTakesTheActionsShortcutHintGlyphAndState) {
    Bound b;
    EXPECT_EQ(b.list->ActionCount(), 1);
    EXPECT_EQ(b.list->Actions(0), b.open);
    EXPECT_EQ(b.item->Caption(), "&Открыть");
    EXPECT_EQ(FormsNative::Action(*b.item)->text(), QString::fromUtf8("&Открыть"));
    EXPECT_EQ(b.item->Hint, "Open|Open a file");
    EXPECT_EQ(b.item->ImageIndex(), 7);
    EXPECT_EQ(b.item->ShortCut(), 16463);
    EXPECT_EQ(FormsNative::Action(*b.item)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

    b.open->SetEnabled(false);
    EXPECT_FALSE(b.item->Enabled());
    EXPECT_FALSE(FormsNative::Action(*b.item)->isEnabled());
    // A click on a disabled item must stop before OnExecute; the count stays 0 until the action is
    // enabled again.
    b.item->Click();
    EXPECT_EQ(b.runs, 0);
    b.open->SetEnabled(true);
    FormsNative::Action(*b.item)->trigger();
    EXPECT_EQ(b.runs, 1);
}

TEST(Actions, AnItemWithoutACaptionShowsTheActions) {
    Bound b;
    auto* bare = new TMenuItem(&b.form);
    bare->SetAction(b.open);
    EXPECT_EQ(FormsNative::Action(*bare)->text(), "&Open");
    b.open->SetCaption("&Open...");
    EXPECT_EQ(FormsNative::Action(*bare)->text(), "&Open...");
}

TEST(Actions, AnActionThatGoesLeavesItsItemsAndItsList) {
    Bound b;
    // The item still points at the action here, so freeing it has to clear that link as well as
    // the list's entry.
    Free(b.open);
    EXPECT_EQ(b.item->BoundAction(), nullptr);
    EXPECT_EQ(b.list->ActionCount(), 0);
    b.item->Click();  // nothing left to run
    EXPECT_EQ(b.runs, 0);
}

TEST(Actions, OnUpdateDecidesTheStateBeforeTheActionRuns) {
    Bound b;
    b.open->OnUpdate = [&](TObject*) { b.open->SetEnabled(false); };
    // Execute runs OnUpdate first, finds the action disabled by it and returns false without
    // reaching OnExecute.
    EXPECT_FALSE(b.open->Execute());
    EXPECT_EQ(b.runs, 0);
    EXPECT_FALSE(b.item->Enabled());
}

}  // namespace
