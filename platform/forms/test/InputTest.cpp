// The one input path: the mouse, keys and focus reach every kind of control
// from its window as the window system delivers them.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Keys.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {

// What a control heard of the mouse, one line an event.
void Listen(TControl* c, std::vector<String>& heard) {
    // The handlers keep a reference to the list, so it must be there as long as mouse events can
    // reach the control.
    c->OnMouseDown = [&heard](TObject*, TMouseButton, TShiftState, int x, int y) {
        heard.push_back(Format("down %d,%d", x, y));
    };
    c->OnMouseMove = [&heard](TObject*, TShiftState shift, int x, int y) {
        // Moves without the left button are left out, so only those made while dragging count.
        if (shift.Contains(ssLeft)) heard.push_back(Format("move %d,%d", x, y));
    };
    c->OnMouseUp = [&heard](TObject*, TMouseButton, TShiftState, int x, int y) {
        heard.push_back(Format("up %d,%d", x, y));
    };
    c->OnClick = [&heard](TObject*) { heard.push_back("click"); };
}

// One kind of control: how to make it, which window to send the mouse to and what it should hear.
struct MouseCase {
    const char* name;
    // Makes the control on the form at (20, 20), 150 × 80.
    std::function<TControl*(TForm&)> make;
    // The window the mouse is in, and where (20, 20) of the form lies in it.
    std::function<QWidget*(TForm&, TControl*)> window;
    // Added to a point of the control to get the point in the window. A paint box uses the form's
    // window, so its origin is (20, 20); a control with its own window, and the form itself, start
    // at (0, 0).
    QPoint origin;
    std::vector<String> heard;
};
// GoogleTest finds this by its name and argument types and shows the case's name in messages
// instead of its bytes.
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

// Gives back a function rather than a control, because the cases are set up before there is a
// form. The form passed later becomes both owner and parent.
template <class T> std::function<TControl*(TForm&)> Make() {
    return [](TForm& form) {
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetBounds(20, 20, 150, 80);
        return c;
    };
}
// The cast is unchecked, so this is only for controls that are a TWinControl; the paint box case
// uses the form's window instead.
QWidget* OwnWindow(TForm&, TControl* c) { return FormsNative::Handle(*static_cast<TWinControl*>(c)); }

class MouseInput : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseInput, PressMoveAndReleaseReachTheControlInItsOwnCoordinates) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    TControl* control = GetParam().make(form);
    std::vector<String> heard;
    Listen(control, heard);
    QWidget* window = GetParam().window(form, control);
    // For the paint box the press goes to (90, 50) of the form's window, yet the box must hear
    // 70,30. The other kinds must hear the same numbers from their own windows.
    const QPoint o = GetParam().origin;
    // inside a scrollable cell of a grid too (its first row and column are fixed)
    SendMouse(window, QEvent::MouseButtonPress, o + QPoint(70, 30), Qt::LeftButton, Qt::LeftButton);
    // Qt names the button that changed first and the buttons held second: a move changes none
    // while the left one is held, and a release leaves none held.
    SendMouse(window, QEvent::MouseMove, o + QPoint(75, 32), Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, o + QPoint(75, 32), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(heard, GetParam().heard);
}

// The click comes before the mouse-up, both of them on release. Handlers can depend on this order.
const std::vector<String> kClicked{"down 70,30", "move 75,32", "click", "up 75,32"};

// The edit is the one kind expected to give no click for this press and release. The last function
// names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Controls, MouseInput,
    testing::Values(
        MouseCase{"PaintBox", Make<TPaintBox>(), [](TForm& f, TControl*) { return FormsNative::Handle(f); }, {20, 20}, kClicked},
        MouseCase{"Panel", Make<TPanel>(), OwnWindow, {0, 0}, kClicked},
        MouseCase{"Button", Make<TBitBtn>(), OwnWindow, {0, 0}, kClicked},
        MouseCase{"Grid", Make<TStringGrid>(),
                  [](TForm&, TControl* c) {
                      // A scroll area takes the mouse in its viewport, a child widget, so events
                      // for the grid go there and not to its outer window.
                      return static_cast<QAbstractScrollArea*>(FormsNative::Handle(*static_cast<TWinControl*>(c)))->viewport();
                  },
                  {0, 0}, kClicked},
        MouseCase{"Edit", Make<TEdit>(), OwnWindow, {0, 0}, {"down 70,30", "move 75,32", "up 75,32"}},
        MouseCase{"Form", [](TForm& f) -> TControl* { return &f; },
                  [](TForm& f, TControl*) { return FormsNative::Handle(f); }, {0, 0}, kClicked}),
    [](const testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

// The press at (30, 30) lands in the first box. The move and the release at (210, 30) lie over the
// second one, but still go to the first in its own coordinates: 210 - 20 = 190.
TEST(MouseInput, TheControlPressedKeepsTheMouseUntilTheRelease) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* pressed = Make<TPaintBox>()(form);
    auto* other = new TPaintBox(&form);
    other->SetParent(&form);
    other->SetBounds(200, 20, 50, 50);
    std::vector<String> heard, heardByOther;
    Listen(pressed, heard);
    Listen(other, heardByOther);
    SendMouse(FormsNative::Handle(form), {QEvent::MouseButtonPress}, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(FormsNative::Handle(form), QEvent::MouseMove, {210, 30}, Qt::NoButton, Qt::LeftButton);
    SendMouse(FormsNative::Handle(form), QEvent::MouseButtonRelease, {210, 30}, Qt::LeftButton, Qt::NoButton);
    // released outside the control: no click
    EXPECT_EQ(heard, (std::vector<String>{"down 10,10", "move 190,10", "up 190,10"}));
    EXPECT_TRUE(heardByOther.empty());
}

// Both boxes share the form's window, so that window's cursor has to change as the mouse passes
// from one to the other. The second box sets no cursor and shows the form's cross; the last point
// goes back to the first box to see its blank cursor return.
TEST(MouseInput, TheCursorOverASurfaceIsThatOfTheControlUnderTheMouse) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* hidden = Make<TPaintBox>()(form);
    hidden->SetCursor(crNone);
    auto* plain = new TPaintBox(&form);
    plain->SetParent(&form);
    plain->SetBounds(200, 20, 50, 50);
    form.SetCursor(crCross);
    const std::pair<QPoint, Qt::CursorShape> moves[] = {
        {{30, 30}, Qt::BlankCursor}, {{210, 30}, Qt::CrossCursor}, {{280, 180}, Qt::CrossCursor}, {{40, 40}, Qt::BlankCursor}};
    for (const auto& [at, shape] : moves) {
        SendMouse(FormsNative::Handle(form), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(FormsNative::Handle(form)->cursor().shape(), shape) << at.x() << "," << at.y();
    }
}

TEST(Keys, AnEditHearsKeysBeforeItTypesThemAndItsHandlersMayChangeOrTakeThem) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    std::vector<String> heard;
    bool takeBackspace = true;
    edit->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) {
        heard.push_back(Format("down %d", int(key)));
        // The key is passed by reference, and setting it to 0 takes it: the edit then does not act
        // on it.
        if (key == VK_BACK && takeBackspace) key = 0;
    };
    edit->OnKeyPress = [&](TObject*, char& key) {
        heard.push_back(Format("press %c", key));
        // The same holds for characters: 'a' is typed as 'b' and 'x' is dropped, so a, c, x leave
        // "bc". The list still shows the characters as they arrived, because they are noted before
        // the change.
        if (key == 'a') key = 'b';
        else if (key == 'x') key = 0;
    };
    edit->OnKeyUp = [&](TObject*, unsigned short& key, TShiftState) { heard.push_back(Format("up %d", int(key))); };
    QWidget* window = FormsNative::Handle(*edit);
    SendKey(window, Qt::Key_A, "a");
    SendKey(window, Qt::Key_C, "c");
    SendKey(window, Qt::Key_X, "x");
    EXPECT_EQ(edit->Text(), "bc");
    EXPECT_EQ(heard, (std::vector<String>{"down 65", "press a", "up 65", "down 67", "press c", "up 67", "down 88",
                                          "press x", "up 88"}));
    // Taken in OnKeyDown, so the text stays "bc". With the flag off the same key deletes the 'c'.
    SendKey(window, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit->Text(), "bc");
    takeBackspace = false;
    SendKey(window, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit->Text(), "b");
}

// Down moves from row 1, the first below the fixed row, to row 2. Up is set to 0 by the handler,
// so the grid must stay on row 2 instead of going back.
TEST(Keys, AGridsKeyHandlerRunsFirstAndMayTakeTheKey) {
    TForm form(nullptr);
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    std::vector<String> heard;
    grid->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) {
        heard.push_back(Format("down %d", int(key)));
        if (key == VK_UP) key = 0;
    };
    grid->OnKeyPress = [&](TObject*, char& key) { heard.push_back(Format("press %c", key)); };
    grid->OnKeyUp = [&](TObject*, unsigned short& key, TShiftState) { heard.push_back(Format("up %d", int(key))); };
    SendKey(FormsNative::Handle(*grid), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    SendKey(FormsNative::Handle(*grid), Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 2);
    SendKey(FormsNative::Handle(*grid), Qt::Key_Q, "q");
    // The arrow keys type no character and give no press entry. A key taken on its way down is
    // still heard when it comes up, as 38 shows.
    EXPECT_EQ(heard, (std::vector<String>{"down 40", "up 40", "down 38", "up 38", "down 81", "press q", "up 81"}));
}

// The focus in the active window, as the window system moves it.
void Focus(TWinControl* control) {
    control->SetFocus();
    // Lets focus changes that are still waiting arrive before the caller looks at the result.
    QApplication::processEvents();
}

TEST(Focus, EnterAndExitFollowTheFocusBetweenAFormsControlsAndNotTheWindows) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    std::vector<String> heard;
    // Places a control on the form and has it note its enter and exit under the given name. The
    // name is kept as a pointer, which is fine for the literals passed here.
    auto add = [&](TWinControl* c, const char* name) {
        c->SetParent(&form);
        c->OnEnter = [&heard, name](TObject*) { heard.push_back(String("enter ") + name); };
        c->OnExit = [&heard, name](TObject*) { heard.push_back(String("exit ") + name); };
        return c;
    };
    TWinControl* first = add(new TEdit(&form), "first");
    TWinControl* grid = add(new TStringGrid(&form), "grid");
    grid->SetTop(40);
    TWinControl* button = add(new TBitBtn(&form), "button");
    button->SetTop(170);
    form.Show();
    // Qt gives the keyboard focus to a widget only in the active window, so the form's window is
    // made active before the focus is moved.
    QApplication::setActiveWindow(FormsNative::Window(form));
    Focus(first);
    Focus(grid);
    Focus(button);
    // The control that loses the focus hears its exit before the next one hears its enter. The
    // first enter has no exit before it, which makes five entries.
    EXPECT_EQ(heard, (std::vector<String>{"enter first", "exit first", "enter grid", "exit grid", "enter button"}));
    EXPECT_EQ(form.ActiveControl(), button);

    // another window takes the focus and gives it back: nothing moved in the form
    TForm other(nullptr);
    auto* otherEdit = new TEdit(&other);
    otherEdit->SetParent(&other);
    other.Show();
    QApplication::setActiveWindow(FormsNative::Window(other));
    Focus(otherEdit);
    QApplication::setActiveWindow(FormsNative::Window(form));
    QApplication::processEvents();
    // The list only grows, so its unchanged length shows that the trip to the other window caused
    // no enter or exit.
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(form.ActiveControl(), button);
    other.Hide();
    form.Hide();
}

}  // namespace
