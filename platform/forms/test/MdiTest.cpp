// MDI frames and children: default places, the window commands, the window
// menu's list of children and the window actions' enabled state.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QStyle>
#include <cmath>
#include <memory>

#include "platform/forms/Actions.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/Menus.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/DialogRecorder.h"

namespace {

// The main window of these tests: a menu with one item of its own, and one action for each window
// command. It shows itself at the end of its constructor, when the menu and the actions are in
// place.
class TFrameForm : public TForm {
public:
    explicit TFrameForm(TComponent* owner) : TForm(owner) {
        SetFormStyle(fsMDIForm);
        SetClientSize(600, 400);
        auto* menu = new TMainMenu(this);
        windowMenu = new TMenuItem(this);
        windowMenu->SetCaption("&Окно");
        menu->Items()->Add(windowMenu);
        cascadeItem = new TMenuItem(this);
        cascadeItem->SetCaption("&Каскадом");
        windowMenu->Add(cascadeItem);
        SetMenu(menu);
        // Names the menu that gets the list of open children added after its own items.
        SetWindowMenu(windowMenu);
        cascade = new TWindowCascade(this);
        tileHorizontal = new TWindowTileHorizontal(this);
        tileVertical = new TWindowTileVertical(this);
        minimizeAll = new TWindowMinimizeAll(this);
        arrange = new TWindowArrange(this);
        // From here the item follows the action, including its enabled state.
        cascadeItem->SetAction(cascade);
        Show();
    }
    TMenuItem* windowMenu;
    TMenuItem* cascadeItem;
    TWindowAction* cascade;
    TWindowAction* tileHorizontal;
    TWindowAction* tileVertical;
    TWindowAction* minimizeAll;
    TWindowAction* arrange;
    std::vector<TWindowAction*> Actions() const { return {cascade, tileHorizontal, tileVertical, minimizeAll, arrange}; }
};

// A child that joins the MDI frame as it is constructed. The constructor throws EInvalidOperation
// when the main form is not such a frame.
class TChildForm : public TForm {
public:
    explicit TChildForm(TComponent* owner, const String& caption) : TForm(owner) {
        SetCaption(caption);
        SetFormStyle(fsMDIChild);
        // Close then frees the child once messages are processed, so a pointer to it must not be
        // used after that.
        OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    }
};

// Holds a frame and the children opened in it, and processes messages after each opening and
// closing so that the tests see a settled state.
struct Frame {
    Frame() {
        Application->CreateForm(frame);
        Application->ProcessMessages();
    }
    // The children are owned by Application, not by the frame, so they are freed here, and before
    // the frame they live in.
    ~Frame() {
        for (TChildForm* child : children) Free(child);
        Free(frame);
    }
    TChildForm* Open(const String& caption) {
        children.push_back(new TChildForm(Application, caption));
        Application->ProcessMessages();
        return children.back();
    }
    // The child is taken off the list before messages are processed, as that is when it is
    // destroyed; left on the list it would be freed again by the destructor.
    void Close(TChildForm* child) {
        child->Close();
        children.erase(std::find(children.begin(), children.end(), child));
        Application->ProcessMessages();
    }
    TRect Area() const { return frame->MdiClient()->AreaRect(); }
    int Step() const { return frame->MdiClient()->CascadeStep(); }
    // The child's outer window, title and borders included, measured from its parent's corner.
    TRect Place(TForm* child) const {
        const QRect g = FormsNative::Window(*child)->geometry();
        return Bounds(g.x(), g.y(), g.width(), g.height());
    }
    std::vector<String> ListedCaptions() const {
        std::vector<String> captions;
        // Skips the frame's own item at 0 and the separator at 1. With no children the menu has a
        // single item and the result is empty.
        for (int i = 2; i < frame->windowMenu->Count(); ++i) captions.push_back(frame->windowMenu->Items(i)->Caption());
        return captions;
    }

    TFrameForm* frame = nullptr;
    std::vector<TChildForm*> children;
};

TEST(Mdi, AChildNeedsAnMdiFrameAsMainForm) {
    TForm* plain = nullptr;
    Application->CreateForm(plain);
    try {
        // The exception leaves the constructor, so there is no child to clean up, and the next
        // line is reached only if nothing was thrown.
        TChildForm child(Application, "Orphan");
        FAIL() << "a child was made without a frame";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Cannot create form. No MDI forms are currently active");
    }
    Free(plain);
}

// Sizes round down: an area 601 wide would give 601 * 3 / 4 = 450. Child 0 sits in the corner,
// child 1 one step right and down, child 2 two steps.
TEST(Mdi, NewChildrenTakeThreeQuartersOfTheAreaOneStepFurtherEach) {
    Frame f;
    const TRect area = f.Area();
    ASSERT_GT(area.Width(), 500);
    for (int i = 0; i < 3; ++i) {
        TChildForm* child = f.Open("Child " + std::to_string(i));
        EXPECT_TRUE(FormsNative::Window(*child)->isVisible());
        EXPECT_FALSE(FormsNative::Handle(*child)->isWindow()) << "inside its frame's window, not one of its own";
        EXPECT_EQ(FormsNative::Handle(*child)->parentWidget(), FormsNative::Window(*child));
        EXPECT_EQ(f.Place(child), Bounds(i * f.Step(), i * f.Step(), area.Width() * 3 / 4, area.Height() * 3 / 4));
        EXPECT_EQ(child->ClientWidth(), FormsNative::Handle(*child)->width());
        EXPECT_EQ(child->ClientHeight(), FormsNative::Handle(*child)->height());
    }
    EXPECT_EQ(f.frame->MDIChildCount(), 3);
    EXPECT_EQ(f.frame->MDIChildren(2), f.children[2]);
}

TEST(Mdi, AChildsClientSizeIsExactInsideItsFrame) {
    Frame f;
    TChildForm* child = f.Open("Icon");
    // Sets the size of the inside; the outer window has to be larger by its title and borders.
    child->SetClientSize(32, 32);
    Application->ProcessMessages();
    EXPECT_EQ(FormsNative::Handle(*child)->size(), QSize(32, 32));
    EXPECT_EQ(child->ClientWidth(), 32);
    EXPECT_EQ(child->ClientHeight(), 32);
}

TEST(Mdi, CascadeLaysTheChildrenOverEachOtherStepByStepTheActiveOneOnTop) {
    Frame f;
    for (int i = 0; i < 4; ++i) f.Open("Child " + std::to_string(i));
    // Makes the order of activation differ from the order of opening, so the test can tell which
    // of the two the cascade goes by. Child 1 ends up three steps in, after 0, 2 and 3.
    f.frame->MdiClient()->Activate(f.children[1]);
    f.frame->cascade->Execute();
    const TRect area = f.Area();
    // the active child goes last, on top
    const std::vector<TForm*> order{f.children[0], f.children[2], f.children[3], f.children[1]};
    for (size_t i = 0; i < order.size(); ++i) {
        const int offset = int(i) * f.Step();
        EXPECT_EQ(f.Place(order[i]), Bounds(offset, offset, area.Width() * 3 / 4, area.Height() * 3 / 4)) << i;
    }
}

// The tiles computed here from the area alone: for n children, one line up
// to three, else ⌊√n⌋ lines, the last lines taking the extra ones.
std::vector<TRect> ExpectedTiles(const TRect& area, int n, bool sideBySide) {
    // For 5 children, the root of 5 rounds down to 2 lines.
    const int lines = n <= 3 ? 1 : int(std::floor(std::sqrt(n)));
    std::vector<TRect> tiles;
    for (int line = 0; line < lines; ++line) {
        const int cells = n / lines + (line >= lines - n % lines ? 1 : 0);
        // Side by side, the lines are rows and the cells run across the width; otherwise the lines
        // are columns and the cells run down the height.
        const int across = sideBySide ? area.Height() : area.Width();
        const int along = sideBySide ? area.Width() : area.Height();
        for (int cell = 0; cell < cells; ++cell) {
            // Multiplying before dividing makes each line end exactly where the next begins. A
            // length of 100 in 3 parts gives the edges 0, 33, 66, 100, with no gap and nothing
            // left over.
            const int a0 = across * line / lines, a1 = across * (line + 1) / lines;
            const int b0 = along * cell / cells, b1 = along * (cell + 1) / cells;
            tiles.push_back(sideBySide ? Rect(b0, a0, b1, a1) : Rect(a0, b0, a1, b1));
        }
    }
    return tiles;
}

TEST(Mdi, TilingSharesTheAreaOneAboveAnotherOrSideBySide) {
    // 1 and 3 stay in a single line; 5 needs two lines of unequal length.
    for (int n : {1, 3, 5}) {
        for (bool sideBySide : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (sideBySide ? " side by side" : " one above another"));
            Frame f;
            for (int i = 0; i < n; ++i) f.Open("Child " + std::to_string(i));
            // With child 0 active and placed last, the tiles go to 1, 2, 0 for three children,
            // which the (i + 1) % n below works out.
            f.frame->MdiClient()->Activate(f.children[0]);
            (sideBySide ? f.frame->tileVertical : f.frame->tileHorizontal)->Execute();
            const std::vector<TRect> tiles = ExpectedTiles(f.Area(), n, sideBySide);
            for (int i = 0; i < n; ++i)  // the active child last
                EXPECT_EQ(f.Place(f.children[size_t((i + 1) % n)]), tiles[size_t(i)]) << i;
            if (n == 3 && !sideBySide) {  // three one above another fill the width
                EXPECT_EQ(tiles[2], Rect(0, f.Area().Height() * 2 / 3, f.Area().Width(), f.Area().Height()));
            }
        }
    }
}

TEST(Mdi, MinimizeAllLeavesEveryChildMinimisedInARowAlongTheBottom) {
    Frame f;
    for (int i = 0; i < 2; ++i) f.Open("Child " + std::to_string(i));
    f.frame->minimizeAll->Execute();
    Application->ProcessMessages();
    // The right edge of the last child seen. Each child must begin exactly there, so the row has
    // no gaps or overlaps.
    int x = 0;
    for (TChildForm* child : f.children) {
        EXPECT_EQ(child->WindowState(), wsMinimized);
        const TRect place = f.Place(child);
        EXPECT_EQ(place.Left, x);
        EXPECT_EQ(place.Bottom, f.Area().Bottom);
        x = place.Right;
    }
    // Pulls one minimised child out of the row, to see that the arrange command puts it back.
    FormsNative::Window(*f.children[0])->move(100, 50);
    f.frame->arrange->Execute();
    EXPECT_EQ(f.Place(f.children[0]).Left, 0);
    EXPECT_EQ(f.Place(f.children[0]).Bottom, f.Area().Bottom);
}

TEST(Mdi, TheWindowMenuListsTheChildrenAfterItsItemsTheActiveOneChecked) {
    Frame f;
    EXPECT_EQ(f.frame->windowMenu->Count(), 1);  // no list while there is no child
    f.Open("bird.bmp");
    TChildForm* second = f.Open("tree.ico");
    f.frame->MdiClient()->Activate(second);
    // The frame's own item, a separator and one entry for each of the two children.
    ASSERT_EQ(f.frame->windowMenu->Count(), 4);
    EXPECT_EQ(f.frame->windowMenu->Items(0), f.frame->cascadeItem);
    EXPECT_EQ(f.frame->windowMenu->Items(1)->Caption(), "-");
    // Entries are numbered from 1 in order of opening, with the number as the shortcut key.
    EXPECT_EQ(f.ListedCaptions(), (std::vector<String>{"&1 bird.bmp", "&2 tree.ico"}));
    EXPECT_FALSE(f.frame->windowMenu->Items(2)->Checked());
    EXPECT_TRUE(f.frame->windowMenu->Items(3)->Checked());

    // choosing an entry activates its child
    FormsNative::Action(*f.frame->windowMenu->Items(2))->trigger();
    Application->ProcessMessages();
    EXPECT_EQ(f.frame->ActiveMDIChild(), f.children[0]);
    EXPECT_TRUE(f.frame->windowMenu->Items(2)->Checked());
    EXPECT_FALSE(f.frame->windowMenu->Items(3)->Checked());

    // a new caption shows at once
    second->SetCaption("leaf.ico");
    // No messages are processed in between, so SetCaption itself has to renew the entry.
    EXPECT_EQ(f.ListedCaptions(), (std::vector<String>{"&1 bird.bmp", "&2 leaf.ico"}));
}

TEST(Mdi, AChildClosedWithCaFreeLeavesTheListAtOnceAndIsDestroyed) {
    Frame f;
    f.Open("bird.bmp");
    TChildForm* second = f.Open("tree.ico");
    bool destroyed = false;
    // Noted in a local flag, as the child can no longer be asked once it is destroyed.
    second->OnDestroy = [&](TObject*) { destroyed = true; };
    second->Close();
    // Taken off by hand so that the destructor of Frame does not free it again. The child has left
    // the frame's count and menu by now, while its destruction may wait for ProcessMessages.
    f.children.pop_back();
    EXPECT_EQ(f.frame->MDIChildCount(), 1);
    EXPECT_EQ(f.ListedCaptions(), (std::vector<String>{"&1 bird.bmp"}));
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
}

// The state is followed from no child to two and back to none. The menu item is asked as well,
// both the form's own and the Qt action behind it, as it takes its state from the cascade action.
TEST(Mdi, TheWindowActionsAreEnabledOnlyWhileAChildExists) {
    Frame f;
    for (TWindowAction* action : f.frame->Actions()) EXPECT_FALSE(action->Enabled()) << action->ClassName();
    EXPECT_FALSE(f.frame->cascadeItem->Enabled());
    TChildForm* first = f.Open("one");
    TChildForm* second = f.Open("two");
    for (TWindowAction* action : f.frame->Actions()) EXPECT_TRUE(action->Enabled()) << action->ClassName();
    EXPECT_TRUE(f.frame->cascadeItem->Enabled());
    EXPECT_TRUE(FormsNative::Action(*f.frame->cascadeItem)->isEnabled());
    f.Close(first);
    // One child is left, so the actions must stay enabled; only closing the last one turns them
    // off.
    EXPECT_TRUE(f.frame->cascade->Enabled());
    f.Close(second);
    for (TWindowAction* action : f.frame->Actions()) EXPECT_FALSE(action->Enabled()) << action->ClassName();
    EXPECT_FALSE(FormsNative::Action(*f.frame->cascadeItem)->isEnabled());
    // A disabled action refuses to run and says so by returning false.
    EXPECT_FALSE(f.frame->cascade->Execute());
}

}  // namespace
