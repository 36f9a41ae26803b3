// Modal forms and the buttons that close them: ShowModal returns the result
// a button gave, or mrCancel for a form closed otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QPushButton>
#include <functional>

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {

// Checks how modal forms end and what ShowModal returns, and how Enter reaches a default button.
// ShowModal blocks until the form closes, so a test hands its actions to ShowModalThen, which
// queues them to run inside the modal loop. The OK button carries mrOk, and its handler notes the
// form's result at that moment, which proves the order of the two. The last two tests use Show
// instead and need no queued step.
struct Dialog {
    Dialog() {
        form.SetClientSize(200, 100);
        ok = new TButton(&form);
        ok->SetParent(&form);
        ok->SetBounds(10, 60, 75, 25);
        ok->SetCaption("OK");
        ok->ModalResult = mrOk;
        ok->OnClick = [this](TObject*) { clickedWith = form.ModalResult(); };
    }
    // Shows the form modally and runs the step inside its loop.
    TModalResult ShowModalThen(const std::function<void()>& step) {
        // Queued before ShowModal, since nothing after that call runs until the form has closed.
        // The step may capture the test's locals by reference, as they outlive the loop.
        QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
        return form.ShowModal();
    }
    void ClickOk() { Click(FormsNative::Handle(*ok), QPoint(10, 10)); }

    TForm form{nullptr};
    TButton* ok;
    TModalResult clickedWith = mrNone;
};

TEST(Modal, AButtonWithAModalResultClosesTheFormWithIt) {
    Dialog d;
    bool modalWhileShown = false;
    const TModalResult result = d.ShowModalThen([&] {
        // Has to be read inside the loop; once ShowModal returns the form is no longer modal.
        modalWhileShown = QApplication::activeModalWidget() == FormsNative::Window(d.form);
        d.ClickOk();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(d.clickedWith, mrOk) << "the result is set before OnClick";
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(d.form.Visible());
    // The modality is taken back, so a later Show would not block other windows.
    EXPECT_EQ(FormsNative::Window(d.form)->windowModality(), Qt::NonModal);
}

TEST(Modal, AFormClosedOtherwiseAnswersCancelAndCanBeShownAgain) {
    Dialog d;
    // Three rounds on one form: cancel, OK, cancel. The last would answer mrOk if the result of
    // the second were carried over.
    EXPECT_EQ(d.ShowModalThen([&] { d.form.Close(); }), mrCancel);
    EXPECT_EQ(d.ShowModalThen([&] { d.ClickOk(); }), mrOk);
    // A close event sent to the Qt window is the route a title bar's close button takes.
    EXPECT_EQ(d.ShowModalThen([&] {
                  QCloseEvent close;
                  QApplication::sendEvent(FormsNative::Window(d.form), &close);
              }),
              mrCancel);
}

TEST(Modal, OnCloseQueryCanKeepTheFormOpenAfterAResult) {
    Dialog d;
    bool openAfterRefusal = false, refused = false;
    // Starts at a value other than mrNone, so the check below fails if the queued step never runs.
    TModalResult afterRefusal = -1;
    d.form.OnCloseQuery = [&](TObject*, bool& canClose) {
        // The first query finds refused still false and keeps the form open; the second finds it
        // true and lets the form close.
        canClose = refused;
        if (refused) return;
        refused = true;
        // once the loop has taken the refusal: still open, no result; then OK again
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                openAfterRefusal = d.form.Visible();
                afterRefusal = d.form.ModalResult();
                // This second click raises the second query, and with it the one ShowModal call
                // ends in mrOk.
                d.ClickOk();
            },
            Qt::QueuedConnection);
    };
    EXPECT_EQ(d.ShowModalThen([&] { d.ClickOk(); }), mrOk);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(afterRefusal, mrNone);
}

TEST(Modal, AVisibleFormCannotBeMadeModal) {
    Dialog d;
    d.form.Show();
    EXPECT_THROW(d.form.ShowModal(), EInvalidOperation);
}

TEST(DefaultButton, EnterPressesItWhenItOrAnEditOfItsWindowHasTheFocus) {
    Dialog d;
    auto* edit = new TEdit(&d.form);
    edit->SetParent(&d.form);
    edit->SetBounds(10, 10, 100, 21);
    int clicks = 0;
    // Replaces the handler that Dialog installed.
    d.ok->OnClick = [&](TObject*) { ++clicks; };
    d.form.Show();
    // The key goes to the edit, not the button, so a click can come about only by way of the
    // form's default button.
    SendKey(FormsNative::Handle(*edit), Qt::Key_Return);
    EXPECT_EQ(clicks, 0) << "not a default button yet";
    d.ok->SetDefault(true);
    EXPECT_TRUE(static_cast<QPushButton*>(FormsNative::Handle(*d.ok))->isDefault());
    SendKey(FormsNative::Handle(*edit), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    SendKey(FormsNative::Handle(*d.ok), Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    // The button is still the default one, so being disabled is what stops the key.
    d.ok->SetEnabled(false);
    SendKey(FormsNative::Handle(*edit), Qt::Key_Return);
    EXPECT_EQ(clicks, 2) << "a disabled button is not pressed";
}

}  // namespace
