// Handlers that free the control they run on, or a window around it: the
// event goes no further into what is gone, and the window follows once the
// event is over. Release frees a form once its event is over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/DragDrop.h"
#include "platform/forms/Form.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {

// The click is heard before the mouse-up of the same release, so the box is gone when its mouse-up
// would be due. That handler fails the test if it still runs.
TEST(Lifetimes, APaintBoxFreedByItsOwnClickHearsNoMore) {
    // Records the dialogs put up from here on; the empty list at the end shows that the click
    // caused none.
    DialogRecorder dialogs;
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 50, 50);
    box->OnClick = [box](TObject*) { Free(box); };
    box->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { FAIL() << "heard by a freed box"; };
    Click(FormsNative::Handle(form), {20, 20});
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

// With dmAutomatic a press can begin a drag after OnMouseDown has run, and by then the box is
// gone. Dragging is asked before the release, while a drag would still be going on.
TEST(Lifetimes, APaintBoxFreedByItsOwnPressStartsNoDrag) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 50, 50);
    box->DragMode = dmAutomatic;
    box->OnMouseDown = [box](TObject*, TMouseButton, TShiftState, int, int) { Free(box); };
    SendMouse(FormsNative::Handle(form), QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(Dragging());
    SendMouse(FormsNative::Handle(form), QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form.ControlCount(), 0);
}

// The click is still passing through the button's window when its handler frees the panel around
// it. The controls go at once, but their windows must last until the click has been dealt with.
TEST(Lifetimes, AButtonThatFreesItsPanelGoesWithItAndTheirWindowsOnceTheClickIsOver) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 200, 100);
    auto* button = new TBitBtn(&form);
    button->SetParent(panel);
    button->SetBounds(10, 10, 75, 25);
    button->OnClick = [panel](TObject*) { Free(panel); };
    button->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { FAIL() << "heard by a freed button"; };
    form.Show();
    // QPointer turns null when its widget is deleted, so the windows can be asked about after
    // their controls are gone.
    QPointer<QWidget> buttonWindow = FormsNative::Handle(*button), panelWindow = FormsNative::Handle(*panel);
    // Kept apart from the button, so it can still be read once the button no longer exists.
    const auto buttonLife = button->Life();
    Click(buttonWindow, {5, 5});
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_FALSE(*buttonLife);  // the panel's children go with it, whoever owns them
    // Still there but hidden: deleting it waits for processEvents below.
    ASSERT_TRUE(panelWindow);
    EXPECT_FALSE(panelWindow->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(buttonWindow);
    EXPECT_FALSE(panelWindow);
    form.Hide();
}

TEST(Lifetimes, AFormFreedByItsOwnPressTakesItsWindowOnceThePressIsOver) {
    auto* form = new TForm(nullptr);
    form->SetClientSize(200, 100);
    // Click sends a press and then a release; the form is freed during the first.
    form->OnMouseDown = [form](TObject*, TMouseButton, TShiftState, int, int) { Free(form); };
    form->Show();
    QPointer<QWidget> window = FormsNative::Handle(*form);
    Click(window, {20, 20});  // the release reaches a window whose form is gone
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(window);
}

TEST(Lifetimes, AReleasedFormStaysUntilItsEventIsOverAndGoesOnce) {
    auto* form = new TForm(nullptr);
    form->SetClientSize(200, 100);
    const auto life = form->Life();
    int clicks = 0;
    form->OnClick = [&](TObject*) {
        ++clicks;
        form->Release();
        // A second Release must not free the form twice, and the caption set after it shows that
        // the form can still be used.
        form->Release();
        form->SetCaption("still here");
    };
    form->Show();
    Click(FormsNative::Handle(*form), {20, 20});
    EXPECT_EQ(clicks, 1);
    // The click is over but no waiting events have run, so the form is alive. processEvents is
    // what frees it.
    ASSERT_TRUE(*life);
    EXPECT_EQ(form->Caption(), "still here");
    QApplication::processEvents();
    EXPECT_FALSE(*life);
}

TEST(Lifetimes, AFormThatClosesItselfWithCaFreeIsFreedOnceTheEventIsOver) {
    TForm* main = nullptr;
    Application->CreateForm(main);  // the form below is not the main form
    auto* form = new TForm(nullptr);
    form->SetClientSize(200, 100);
    const auto life = form->Life();
    // caFree frees the form later, not inside Close, which is why it is still alive right after
    // the click.
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    form->OnClick = [form](TObject*) { form->Close(); };
    form->Show();
    QPointer<QWidget> window = FormsNative::Handle(*form);
    Click(window, {20, 20});
    ASSERT_TRUE(*life);
    QApplication::processEvents();
    EXPECT_FALSE(*life);
    EXPECT_FALSE(window);
    Free(main);
}

}  // namespace
