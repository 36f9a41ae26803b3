// The application minimised and restored, with and without leaving the task
// bar, and context menus opened by right clicks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/internal/FormsNative.h"

namespace {

// Checks how the application's main form is minimised, hidden from the task bar and restored, and
// which context menu a right click opens. The fixture has Application create the form, which makes
// it the main form, and frees it after the test. The minimising tests compare two states that may
// differ: what the form reports and what its Qt window does. The mouse tests send events straight
// to the widgets and then look at the Qt menus.
class MainForm : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(form_);
        // A failure here skips the test body. The check can hold for one test after another
        // because TearDown frees the previous main form.
        ASSERT_EQ(Application->MainForm(), form_);
    }
    void TearDown() override {
        // This flag belongs to Application, which outlives the test, so a value left at true would
        // change the next test.
        Application->HideMinimized = false;
        Free(form_);
    }
    QWidget* Window() const { return FormsNative::Window(*form_); }
    TForm* form_ = nullptr;
};

TEST_F(MainForm, AMinimisedStartKeepsATaskBarButton) {
    form_->SetWindowState(wsMinimized);
    form_->Show();
    // Qt counts a minimised window as visible, so this pair of checks tells minimised from hidden.
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Window()->isMinimized());
}

TEST_F(MainForm, AMinimisedStartLeavesTheTaskBarWhileHideMinimizedHolds) {
    // The flag has to be set before Show, where the minimised start is carried out.
    Application->HideMinimized = true;
    form_->SetWindowState(wsMinimized);
    form_->Show();
    EXPECT_FALSE(Window()->isVisible()) << "off the task bar and the screen";
    // The form still counts as visible and minimised although its window is hidden; Restore starts
    // from that state.
    EXPECT_TRUE(form_->Visible());
    EXPECT_EQ(form_->WindowState(), wsMinimized);

    Application->Restore();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->isMinimized());
    EXPECT_EQ(form_->WindowState(), wsNormal);
}

TEST_F(MainForm, MinimisedByTheUserItLeavesTheTaskBarWhileHideMinimizedHolds) {
    form_->Show();
    Application->HideMinimized = true;
    Window()->showMinimized();  // as the title bar's button does
    // The window was minimised behind the form's back, so the form can react once Qt has delivered
    // the pending events.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window()->isVisible());
    Application->Restore();
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(MainForm, RestoringShowsAHiddenMainForm) {
    form_->Hide();
    Application->Restore();
    EXPECT_TRUE(form_->Visible());
    EXPECT_TRUE(Window()->isVisible());
}

void RightClick(QWidget* widget, QPoint at) {
    // Sends a press and a release directly to the widget. sendEvent returns after delivery, so
    // callers can check the outcome at once. The release reports no button held, as Qt does when
    // the last one goes up.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

TEST_F(MainForm, ARightClickOpensTheNearestContextMenuAtTheMouse) {
    auto* formMenu = new TPopupMenu(form_);
    auto* labelMenu = new TPopupMenu(form_);
    for (TPopupMenu* menu : {formMenu, labelMenu}) {
        auto* item = new TMenuItem(form_);
        item->SetCaption("item");
        menu->Items()->Add(item);
    }
    auto* label = new TLabel(form_);
    label->SetParent(form_);
    label->SetBounds(10, 10, 50, 20);
    label->PopupMenu = labelMenu;
    auto* plain = new TLabel(form_);
    plain->SetParent(form_);
    plain->SetBounds(10, 40, 50, 20);
    auto* button = new TButton(form_);
    button->SetParent(form_);
    button->SetBounds(10, 70, 75, 25);
    // The form's menu is the fallback for the plain label and the button, neither of which gets
    // one.
    form_->PopupMenu = formMenu;
    form_->SetClientSize(200, 120);
    form_->Show();

    struct Click {
        const char* where;
        QWidget* widget;
        // In the coordinates of the widget clicked, not of the form.
        QPoint at;
        TPopupMenu* opens;
    };
    // Clicks on labels go to the form's widget, and the position decides which label is hit: (20,
    // 15) lies in the first, which spans 10 to 60 across and 10 to 30 down, and (20, 45) in the
    // second, 40 to 60 down. The button has a widget of its own, so its (5, 5) is (15, 75) on the
    // form. (150, 100) is clear of all three.
    for (const Click& c : {Click{"its own menu", FormsNative::Handle(*form_), QPoint(20, 15), labelMenu},
                           Click{"a label without one: the form's", FormsNative::Handle(*form_), QPoint(20, 45), formMenu},
                           Click{"a button without one: the form's", FormsNative::Handle(*button), QPoint(5, 5), formMenu},
                           Click{"the form", FormsNative::Handle(*form_), QPoint(150, 100), formMenu}}) {
        RightClick(c.widget, c.at);
        // The menu is already up when RightClick returns, so opening it must not wait for a
        // choice.
        EXPECT_TRUE(FormsNative::Menu(*c.opens)->isVisible()) << c.where;
        EXPECT_EQ(FormsNative::Menu(*c.opens)->pos(), c.widget->mapToGlobal(c.at)) << c.where;
        for (TPopupMenu* menu : {formMenu, labelMenu}) {
            if (menu != c.opens) {
                EXPECT_FALSE(FormsNative::Menu(*menu)->isVisible()) << c.where;
            }
        }
        // Closed before the next click, because that round expects the menus it did not open to be
        // hidden.
        FormsNative::Menu(*c.opens)->hide();
    }
}

TEST_F(MainForm, ALeftClickOrAFormWithoutMenusOpensNone) {
    auto* menu = new TPopupMenu(form_);
    auto* item = new TMenuItem(form_);
    item->SetCaption("item");
    menu->Items()->Add(item);
    form_->Show();
    // The menu exists and has an item, but the form's PopupMenu does not point to it yet.
    RightClick(FormsNative::Handle(*form_), QPoint(5, 5));  // no menu anywhere: nothing happens
    form_->PopupMenu = menu;
    // Now the form has a menu, so the button of the mouse is what keeps it shut.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(5, 5), QPointF(FormsNative::Handle(*form_)->mapToGlobal(QPoint(5, 5))), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FormsNative::Handle(*form_), &event);
    }
    EXPECT_FALSE(FormsNative::Menu(*menu)->isVisible());
}
}  // namespace
