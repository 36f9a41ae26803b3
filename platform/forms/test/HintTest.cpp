// Hints: the short part of a control's hint shows as its tool tip while
// ShowHint holds, its own or its parent's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Mouse.h"

namespace {

// One hint as written, and the two parts expected of it.
struct HintParts {
    const char* hint;
    const char* shortPart;
    const char* longPart;
};

class Parts : public testing::TestWithParam<HintParts> {};

// Without a bar the whole text serves as both parts, so "Close" gives "Close" twice. With one, the
// parts may be empty: "|Only long" has no short part. Later bars are ordinary text, so "A|B|C"
// gives "A" and "B|C".
TEST_P(Parts, SplitAtTheFirstBar) {
    EXPECT_EQ(GetShortHint(GetParam().hint), GetParam().shortPart);
    EXPECT_EQ(GetLongHint(GetParam().hint), GetParam().longPart);
}

INSTANTIATE_TEST_SUITE_P(Hints, Parts,
                         testing::Values(HintParts{"Open|Opens a picture", "Open", "Opens a picture"},
                                         HintParts{"Close", "Close", "Close"}, HintParts{"", "", ""},
                                         HintParts{"|Only long", "", "Only long"},
                                         HintParts{"A|B|C", "A", "B|C"}));

// The chain is form, panel, box. Each control follows the one above it until its own value is set,
// and setting a value also turns ParentShowHint off.
TEST(ShowHint, ComesFromTheParentUntilTheControlSetsItsOwn) {
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* box = new TPaintBox(&form);
    box->SetParent(panel);
    EXPECT_FALSE(box->ShowHint());
    form.SetShowHint(true);
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_TRUE(box->ShowHint());
    // The box still follows the panel, so it loses its hints too although the form keeps them on.
    panel->SetShowHint(false);
    EXPECT_FALSE(panel->ParentShowHint());
    EXPECT_FALSE(box->ShowHint());
    box->SetShowHint(true);
    EXPECT_TRUE(box->ShowHint());
    // Following the parent again discards the box's own true. The nearest parent decides: the
    // panel says false, so the form's true does not reach the box.
    box->SetParentShowHint(true);
    EXPECT_FALSE(box->ShowHint());
}

// The mouse rests at p of the window: the tool tip shown then, or "none"
// when the control under the mouse shows none.
std::string TipAt(QWidget* window, QPoint p) {
    // The marker text goes up first. A control without a hint leaves it standing, and a tip left
    // from an earlier call cannot be mistaken for the answer.
    QToolTip::showText(window->mapToGlobal(p), "none", window);
    QHelpEvent rest(QEvent::ToolTip, p, window->mapToGlobal(p));
    // sendEvent returns after the event is handled, so the text can be read at once.
    QApplication::sendEvent(window, &rest);
    return QToolTip::text().toStdString();
}

// The paint box is reached through the form's window, so its point is given in form coordinates:
// (20, 20) lies inside the box, which starts at (10, 10). The button has a window of its own and
// is asked at (5, 5) of that.
TEST(ToolTips, ShowTheShortHintOfTheControlUnderTheMouseWhileShowHintHolds) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 50, 50);
    box->Hint = "Draw|Draws on the window";
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(100, 10, 75, 25);
    button->Hint = "Open";
    form.Hint = "The window";
    form.Show();
    EXPECT_EQ(TipAt(FormsNative::Handle(form), {20, 20}), "none");
    form.SetShowHint(true);
    EXPECT_EQ(TipAt(FormsNative::Handle(form), {20, 20}), "Draw");
    EXPECT_EQ(TipAt(FormsNative::Handle(*button), {5, 5}), "Open");
    EXPECT_EQ(TipAt(FormsNative::Handle(form), {250, 150}), "The window");
    // The form's own hint does not step in for a control whose hints are off: the answer is
    // "none", not "The window".
    box->SetShowHint(false);
    EXPECT_EQ(TipAt(FormsNative::Handle(form), {20, 20}), "none");
    // Tool tips are shared by the whole program, so the last one is taken down here.
    QToolTip::hideText();
    form.Hide();
}

TEST(ApplicationHint, FollowsTheLongHintOfTheControlUnderTheMouse) {
    // The hint lives in Application and outlasts a test. Starting from empty makes the first move
    // a real change.
    Application->SetHint("");
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 50, 50);
    box->Hint = "Draw|Draws on the window";
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(100, 10, 75, 25);
    button->Hint = "Open";
    std::vector<String> heard;
    // The handler reads the hint back from Application, so the new text must be in place before
    // OnHint runs.
    Application->OnHint = [&](TObject*) { heard.push_back(Application->Hint()); };
    SendMouse(FormsNative::Handle(form), QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton);
    // Still inside the box, so the hint stays the same and OnHint is not called: four moves give
    // three entries.
    SendMouse(FormsNative::Handle(form), QEvent::MouseMove, {25, 25}, Qt::NoButton, Qt::NoButton);
    SendMouse(FormsNative::Handle(*button), QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    // Over the bare form, which has no hint here, the text becomes empty, and that counts as a
    // change.
    SendMouse(FormsNative::Handle(form), QEvent::MouseMove, {250, 150}, Qt::NoButton, Qt::NoButton);
    // The handler refers to the local list, so it must go before the list does.
    Application->OnHint = nullptr;
    EXPECT_EQ(heard, (std::vector<String>{"Draws on the window", "Open", ""}));
}

TEST(ApplicationHint, ComesFromTheMenuItemUnderTheMouse) {
    Application->SetHint("");
    TMenuItem item(nullptr);
    item.Hint = "Open|Opens a picture";
    // hover() makes the action send its hovered signal, as the mouse would; the item needs no menu
    // or window for that.
    FormsNative::Action(item)->hover();
    EXPECT_EQ(Application->Hint(), "Opens a picture");
    Application->SetHint("");
}

// A shown form with a hinted paint box, a File menu with an Open item and a status bar that
// follows Application's hint. The tests drive it with MoveTo and by hovering over the menu
// actions, then read the bar's text.
struct StatusForm {
    StatusForm() {
        Application->SetHint("");
        form.SetClientSize(300, 200);
        box = new TPaintBox(&form);
        box->SetParent(&form);
        box->SetBounds(10, 10, 50, 50);
        box->Hint = "Draw|Draws on the window";
        bar = new TStatusBar(&form);
        bar->SetParent(&form);
        bar->SetSimplePanel(true);
        bar->SetAutoHint(true);
        menu = new TMainMenu(&form);
        file = new TMenuItem(&form);
        file->SetCaption("&File");
        file->Hint = "File related commands";
        menu->Items()->Add(file);
        open = new TMenuItem(&form);
        open->SetCaption("&Open");
        open->Hint = "Open|Open a file";
        file->Add(open);
        form.SetMenu(menu);
        form.Show();
    }
    // Runs before the form member is destroyed, so the bar is still there to hear this last change
    // unless a test has freed it.
    ~StatusForm() { Application->SetHint(""); }
    void MoveTo(QPoint p) { SendMouse(FormsNative::Handle(form), QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }

    // The only part held by value. The others are made with the form as their owner and go with
    // it, so nothing here deletes them.
    TForm form{nullptr};
    TPaintBox* box;
    TStatusBar* bar;
    TMainMenu* menu;
    TMenuItem* file;
    TMenuItem* open;
};

TEST(AutoHint, TheStatusBarShowsTheLongHintOfTheControlOrMenuItemUnderTheMouse) {
    StatusForm f;
    f.MoveTo({20, 20});
    EXPECT_EQ(f.bar->SimpleText(), "Draws on the window");
    // A bare part of the form, whose empty hint clears the bar.
    f.MoveTo({200, 100});
    EXPECT_EQ(f.bar->SimpleText(), "");
    FormsNative::Action(*f.file)->hover();
    EXPECT_EQ(f.bar->SimpleText(), "File related commands");
    FormsNative::Action(*f.open)->hover();
    EXPECT_EQ(f.bar->SimpleText(), "Open a file");
}

TEST(AutoHint, TheStatusLineEmptiesWhenTheDropDownCloses) {
    StatusForm f;
    QMenu* dropDown = FormsNative::Action(*f.file)->menu();
    ASSERT_NE(dropDown, nullptr);
    // popup returns at once, where exec would wait for a choice, so the test can hover and close
    // the menu itself.
    dropDown->popup(FormsNative::Handle(f.form)->mapToGlobal(QPoint(0, 0)));
    FormsNative::Action(*f.open)->hover();
    EXPECT_EQ(f.bar->SimpleText(), "Open a file");
    // No mouse move follows, so it is the closing alone that must clear the text left by Open.
    dropDown->hide();
    EXPECT_EQ(f.bar->SimpleText(), "");
}

TEST(AutoHint, WithoutItTheBarKeepsItsTextAndTheProgramsOnHintStillRuns) {
    StatusForm f;
    int heard = 0;
    Application->OnHint = [&](TObject*) { ++heard; };
    FormsNative::Action(*f.open)->hover();
    EXPECT_EQ(f.bar->SimpleText(), "Open a file") << "AutoHint goes on beside OnHint";
    f.bar->SetAutoHint(false);
    // Written by hand with AutoHint off. The next move still changes Application's hint, but must
    // not overwrite this.
    f.bar->SetSimpleText("Ready");
    f.MoveTo({20, 20});
    EXPECT_EQ(f.bar->SimpleText(), "Ready");
    f.bar->SetAutoHint(true);
    f.MoveTo({200, 100});
    EXPECT_EQ(f.bar->SimpleText(), "");
    Application->OnHint = nullptr;
    // One call for each change of the hint: Open hovered, the box entered, the box left. Switching
    // AutoHint does not affect the count.
    EXPECT_EQ(heard, 3);
}

TEST(AutoHint, AStatusBarThatGoesHearsNoMore) {
    StatusForm f;
    // Freed while AutoHint is on. The next hint must be set without reaching the bar that is gone.
    Free(f.bar);
    f.MoveTo({20, 20});
    EXPECT_EQ(Application->Hint(), "Draws on the window");
}

}  // namespace
