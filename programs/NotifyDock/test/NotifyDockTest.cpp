// NotifyDock's window on the offscreen platform, which has no notification
// area: its design, its menu on a right click, its handlers, and the box that
// says the icon cannot show.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWidget>

#include "Main.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/shell/internal/ShellNative.h"
#include "testing/DialogRecorder.h"

namespace {
// Compared with the recorded text as a whole, so the wording here has to match the program's
// letter for letter.
const String kNoArea =
    "На рабочем столе нет области уведомлений: значок программы не может быть показан, окно остается на экране";

// The event goes straight to the widget through sendEvent, so its handlers have finished when this
// returns and the event can live on the stack. The held-buttons argument follows Qt's rule: a
// press counts the button as already down, a release no longer does.
void Press(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Both halves of the click are sent, so a test does not depend on which of the two opens the menu.
void RightClick(QWidget* widget, QPoint at) {
    Press(widget, QEvent::MouseButtonPress, Qt::RightButton, at);
    Press(widget, QEvent::MouseButtonRelease, Qt::RightButton, at);
}

// Keeps the order of the menu, which lets a test compare content and sequence in one step. A
// separator would count as an entry too.
std::vector<String> Captions(QMenu* menu) {
    std::vector<String> captions;
    for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
    return captions;
}

// Each test gets a fresh Form1, while Application and its state are shared by the whole process.
// The recorder is a member, so it is listening before SetUp creates the form and catches boxes
// raised during creation.
class NotifyDockWindow : public testing::Test {
protected:
    // The first window of the process meets the missing notification area.
    static void SetUpTestSuite() {
        // Must stand before CreateForm to catch the box raised there. It ends with this function,
        // so its findings are kept in firstDialogs_ for the test that checks them.
        DialogRecorder dialogs;
        Application->SetTitle("SingleApp");
        Application->CreateForm(Form1);
        firstDialogs_ = dialogs.Dialogs();
        Free(Form1);
        Form1 = nullptr;
    }
    void SetUp() override {
        Application->SetTitle("SingleApp");
        Application->CreateForm(Form1);
    }
    void TearDown() override {
        // The menu is reached through Form1, so it has to be hidden before the form is freed.
        PopupMenu()->hide();
        Free(Form1);
        Form1 = nullptr;
    }
    // Looks the menu up through the current Form1 at each call, because every test has another
    // form. Usable only between SetUp and TearDown.
    static QMenu* PopupMenu() { return FormsNative::Menu(*Form1->PopupMenu1); }
    static QWidget* Window() { return FormsNative::Window(*Form1); }

    // Filled once before the first test and only read afterwards.
    static inline std::vector<TDialogRequest> firstDialogs_;
    DialogRecorder dialogs_;
};

TEST_F(NotifyDockWindow, IsDesignedAsTheProgramDescribesIt) {
    EXPECT_EQ(Form1->Caption(), "Приложение остается в SystemTray");
    EXPECT_EQ(Form1->ClientWidth(), 380);
    EXPECT_EQ(Form1->ClientHeight(), 187);
    EXPECT_EQ(Form1->BorderStyle(), bsDialog);
    EXPECT_EQ(Form1->Position(), poScreenCenter);
    EXPECT_EQ(Form1->WindowState(), wsMinimized);
    const Qt::WindowFlags flags = Window()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    struct Place {
        TButton* button;
        int left, top, width, height;
        const char* caption;
    };
    // The buttons share one row: the first ends at 88 + 89 = 177, leaving a gap of 7 before 184.
    // Their bottom edge, 152 + 25 = 177, lies 10 above the client height of 187.
    for (const Place& p : {Place{Form1->HideButton1, 88, 152, 89, 25, "Спрятать"},
                           Place{Form1->ExitButton1, 184, 152, 89, 25, "Выход"}}) {
        EXPECT_EQ(p.button->BoundsRect(), Bounds(p.left, p.top, p.width, p.height)) << p.caption;
        EXPECT_EQ(static_cast<QPushButton*>(FormsNative::Handle(*p.button))->text().toStdString(), p.caption);
    }
    EXPECT_LT(Form1->HideButton1->TabOrder, Form1->ExitButton1->TabOrder);

    // The order matters beyond looks: another test picks the restore and hide items by their
    // index.
    EXPECT_EQ(Captions(PopupMenu()), (std::vector<String>{"Восстановить", "Спрятать", "Выход"}));
    EXPECT_EQ(Form1->PopupMenu, Form1->PopupMenu1);
    EXPECT_EQ(Form1->TrayIcon1->PopupMenu, Form1->PopupMenu1);
    EXPECT_EQ(ShellNative::Handle(*Form1->TrayIcon1)->toolTip().toStdString(), "CallTray");
    EXPECT_EQ(Form1->TrayIcon1->Icon()->Width(), 32);
    EXPECT_EQ(Form1->TrayIcon1->Icon()->Height(), 32);
    // Hiding is expected to succeed even though no icon is on show.
    EXPECT_TRUE(Form1->TrayIcon1->Hide());
}

TEST_F(NotifyDockWindow, WithoutANotificationAreaSaysSoOnceAndShowsTheWindow) {
    // An assertion rather than an expectation, since the next lines read element 0 and would run
    // past the end of an empty list.
    ASSERT_EQ(firstDialogs_.size(), 1u);
    EXPECT_EQ(firstDialogs_[0].Text, kNoArea);
    EXPECT_EQ(firstDialogs_[0].Caption, "SingleApp");
    EXPECT_EQ(firstDialogs_[0].Flags, MB_OK | MB_ICONWARNING);
    // every later window of the process asked for its icon too: said once
    EXPECT_TRUE(dialogs_.Dialogs().empty());
    EXPECT_FALSE(ShellNative::Handle(*Form1->TrayIcon1)->isVisible());
    EXPECT_FALSE(Application->HideMinimized);

    // the start minimised, then the window back once the loop runs
    Form1->Show();
    // The window is designed minimised and returns to its normal state only once messages are
    // processed, so the checks must come after this call.
    Application->ProcessMessages();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Form1->WindowState(), wsNormal);
}

TEST_F(NotifyDockWindow, ARightClickOnTheWindowOrAButtonOpensTheMenu) {
    // The form starts minimised; it is brought up first so that the clicks land on a visible
    // window.
    Application->Restore();
    ASSERT_TRUE(Window()->isVisible());
    RightClick(FormsNative::Handle(*Form1), QPoint(40, 40));
    EXPECT_TRUE(PopupMenu()->isVisible());
    // Closed again so that the next check can only be met by the second click.
    PopupMenu()->hide();
    RightClick(FormsNative::Handle(*Form1->ExitButton1), QPoint(10, 10));
    EXPECT_TRUE(PopupMenu()->isVisible()) << "the button has no menu of its own: the form's opens";
    PopupMenu()->hide();
    Press(FormsNative::Handle(*Form1), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(40, 40));
    Press(FormsNative::Handle(*Form1), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(40, 40));
    EXPECT_FALSE(PopupMenu()->isVisible());
}

TEST_F(NotifyDockWindow, TheMenuItemsAndButtonsShowAndHideTheWindow) {
    // The actions are taken by position: 0 restores, 1 hides, 2 would exit.
    QAction* restore = PopupMenu()->actions()[0];
    QAction* hide = PopupMenu()->actions()[1];

    restore->trigger();
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Form1->WindowState(), wsNormal);
    restore->trigger();  // shown already: stays shown
    EXPECT_TRUE(Window()->isVisible());

    hide->trigger();
    EXPECT_FALSE(Form1->Visible());
    EXPECT_FALSE(Window()->isVisible());
    hide->trigger();  // hidden already: nothing changes
    EXPECT_FALSE(Window()->isVisible());

    // Shown again so that the button's click has a visible window to hide.
    restore->trigger();
    static_cast<QPushButton*>(FormsNative::Handle(*Form1->HideButton1))->click();
    EXPECT_FALSE(Window()->isVisible());

    // a double click on the icon restores the application
    Form1->TrayIcon1->UserAction(imDoubleClick);
    EXPECT_TRUE(Window()->isVisible());
    Form1->TrayIcon1->UserAction(imClick);  // a single click is bound to nothing
    EXPECT_TRUE(Window()->isVisible());
    // Confirms the menu is still closed, so the right click below is what opens it.
    EXPECT_FALSE(PopupMenu()->isVisible());
    Form1->TrayIcon1->UserAction(imRightClick);
    EXPECT_TRUE(PopupMenu()->isVisible());
}

TEST_F(NotifyDockWindow, ExitClosesTheMainFormWhichEndsTheProgram) {
    // Terminated belongs to the shared Application, so this also requires that no earlier test has
    // ended the program.
    EXPECT_FALSE(Application->Terminated());
    static_cast<QPushButton*>(FormsNative::Handle(*Form1->ExitButton1))->click();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->Visible());
}
}  // namespace
