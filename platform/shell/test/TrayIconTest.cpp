// The notification-area icon's settings and what the user's actions on it do,
// on the offscreen platform (which has no notification area).
#include <gtest/gtest.h>

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/shell/TrayIcon.h"
#include "platform/shell/internal/ShellNative.h"
#include "testing/DialogRecorder.h"
#include "testing/WorkFolder.h"

namespace {

// One row of the table below: the two settings given to the icon, the action then performed in
// done, and whether the menu should open and the form come back. popupOn and restoreOn may name
// the same action, so the two results are expected independently.
struct Binding {
    const char* name;
    TTrayIconMessage popupOn, restoreOn, done;
    bool opensMenu, restores;
};

// Builds a fresh form, menu and icon for each row. The menu, its item and the icon are created
// with form_ as their owner, which is why TearDown frees the form alone.
class TrayIconActions : public testing::TestWithParam<Binding> {
protected:
    void SetUp() override {
        Application->CreateForm(form_);
        menu_ = new TPopupMenu(form_);
        auto* item = new TMenuItem(form_);
        item->SetCaption("item");
        menu_->Items()->Add(item);
        tray_ = new TTrayIcon(form_);
        tray_->PopupMenu = menu_;
    }
    void TearDown() override {
        // A row may leave the menu open, so it is hidden while menu_ still exists, before the form
        // is freed.
        FormsNative::Menu(*menu_)->hide();
        Free(form_);
    }
    DialogRecorder dialogs_;
    TForm* form_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TTrayIcon* tray_ = nullptr;
};

TEST_P(TrayIconActions, OpenTheMenuOrRestoreAsBound) {
    const Binding& b = GetParam();
    tray_->PopupMenuOn = b.popupOn;
    tray_->RestoreOn = b.restoreOn;
    // The form has to start hidden, otherwise the rows that expect a restore would pass even if
    // the action did nothing.
    ASSERT_FALSE(FormsNative::Window(*form_)->isVisible());
    tray_->UserAction(b.done);
    EXPECT_EQ(FormsNative::Menu(*menu_)->isVisible(), b.opensMenu);
    // The native window and the form's own Visible are both checked, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(FormsNative::Window(*form_)->isVisible(), b.restores);
    EXPECT_EQ(form_->Visible(), b.restores);
}

// Rows with imNone switch one reaction off: in RestoringBoundToNothing a double click matches
// neither imClick nor imNone, so nothing shows. The row's name becomes the test's name, so it must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Bindings, TrayIconActions,
    testing::Values(Binding{"RightClickOpensTheMenu", imRightClick, imDoubleClick, imRightClick, true, false},
                    Binding{"DoubleClickRestores", imRightClick, imDoubleClick, imDoubleClick, false, true},
                    Binding{"AClickBoundToNothing", imRightClick, imDoubleClick, imClick, false, false},
                    Binding{"ClickOpensTheMenu", imClick, imNone, imClick, true, false},
                    Binding{"RestoringBoundToNothing", imClick, imNone, imDoubleClick, false, false},
                    Binding{"ClickRestores", imNone, imClick, imClick, false, true},
                    Binding{"BothOnOneAction", imDoubleClick, imDoubleClick, imDoubleClick, true, true}),
    [](const testing::TestParamInfo<Binding>& info) { return std::string(info.param.name); });

TEST(TrayIcon, HoldsItsHintAndPicture) {
    WorkFolder folder;
    TTrayIcon tray(nullptr);
    tray.SetHint("CallTray");
    EXPECT_EQ(ShellNative::Handle(tray)->toolTip().toStdString(), "CallTray");
    // The icon starts out null, so the later check shows that loading the file reached the native
    // icon.
    EXPECT_TRUE(ShellNative::Handle(tray)->icon().isNull());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save("tray-test.ico", "ico"));
    tray.Icon()->LoadFromFile("tray-test.ico");
    EXPECT_FALSE(ShellNative::Handle(tray)->icon().isNull());
}

TEST(TrayIcon, WithoutANotificationAreaItNeverHidesTheApplication) {
    DialogRecorder dialogs;
    TTrayIcon tray(nullptr);
    tray.SetHide(true);
    tray.SetVisible(true);
    // Visible keeps what was asked for, though the native icon is not shown.
    EXPECT_TRUE(tray.Visible());
    EXPECT_FALSE(ShellNative::Handle(tray)->isVisible());
    EXPECT_FALSE(Application->HideMinimized) << "a minimised application would vanish";
}
}  // namespace
