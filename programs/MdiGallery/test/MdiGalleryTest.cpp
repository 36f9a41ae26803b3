// MdiGallery's windows on the offscreen platform: the frame's design, the
// route of a chosen file by the dialog's filter, the window commands and
// menu, hints in the status bar, and the About box with its link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ViewAbout.h"
#include "ViewChild.h"
#include "ViewMain.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/DialogRecorder.h"
#include "testing/EnvironmentValue.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/WorkFolder.h"

namespace {

namespace fs = std::filesystem;

// Spelled out in full rather than built from the program's own table, so that a change there has
// to be made here too. The blanks count.
const char* const kFilter =
    "All Image  Files|*.bmp;*.ico;*.wmf|    Bitmaps|*.bmp|    Icons|*.ico|    Metafiles|*.wmf|"
    "All Multimedia Files|*.wav;*.mid;*.avi|    Waveform Audio|*.wav|"
    "    Musical Intruments Digital Interface|*.mid|    Audio Video Interleaved|*.avi";
// Starts at 1, as the dialog counts its filters, which makes kAllMedia 5, the first one that the
// program hands to the player.
enum FilterIndex { kAllImages = 1, kBitmaps, kIcons, kMetafiles, kAllMedia, kWaveform, kMidi, kAvi };

String Sample(const String& name) {
    // DESKLAB_RUN_DIR must be set, since getenv gives null otherwise and no path can be built from
    // that.
    return (fs::path(std::getenv("DESKLAB_RUN_DIR")) / "MdiGallery" / "samples" / name).string();
}

// The cast is unchecked and holds only as long as the widget behind the frame's client window is a
// QMdiArea.
QMdiArea* Area() { return static_cast<QMdiArea*>(FormsNative::Handle(*MainForm->MdiClient())); }

// The children's place in the frame's client area, as its window lies there.
TRect Place(TForm* child) {
    // Asks the Qt window and not the form's own properties, so the layout tests compare what is
    // really on the screen.
    const QRect g = FormsNative::Window(*child)->geometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

// Index 0 is the child opened first: with three open, closing Child(1) leaves the first and the
// third. The downcast is unchecked and relies on TMDIChild being the one child class of this
// program.
TMDIChild* Child(int index) { return static_cast<TMDIChild*>(MainForm->MDIChildren(index)); }

// The captions the window menu lists after its own five items and the line.
std::vector<String> ListedChildren() {
    std::vector<String> listed;
    // Items 0 to 4 are the menu's own and 5 is the line, so the children start at 6. Without a
    // child the count is 5 and the result stays empty.
    for (int i = 6; i < MainForm->Window1->Count(); ++i) listed.push_back(MainForm->Window1->Items(i)->Caption());
    return listed;
}

// The actions that need an open child, gathered so that a test can check their state in one loop.
std::vector<TAction*> WindowActions() {
    return {MainForm->WindowCascade1, MainForm->WindowTileHorizontal1, MainForm->WindowTileVertical1,
            MainForm->WindowMinimizeAll1, MainForm->WindowArrangeAll1};
}

// Builds the frame and the About box afresh for a test and takes them down afterwards. The member
// order matters: config_ takes its path from folder_, so the folder must be declared first. No
// settings file is written there, which makes the About box fall back on its default address.
// Dialogs go to the recorder, which gives the answers prepared for it and keeps the requests for
// the checks.
class Gallery : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start() {
        // The frame comes first, as in the program: the first form created becomes the main form,
        // and a new child copies its font from that one.
        Application->CreateForm(MainForm);
        Application->CreateForm(AboutBox);
        MainForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        // Without a frame there is nothing to take down, and the lines below would go through a
        // null pointer.
        if (!MainForm) return;
        while (MainForm->MDIChildCount() > 0) Free(MainForm->MDIChildren(0));
        Free(AboutBox);
        Free(MainForm);
        // Both globals are cleared, so that neither the check above nor a later test takes a freed
        // form for a living one.
        AboutBox = nullptr;
        MainForm = nullptr;
        // Runs what is still queued, so that events of this test don't spill into the next.
        Application->ProcessMessages();
    }

    // Chooses a file in the open dialog with the filter given, through the
    // menu item, as the user does; a failure shows in the exception box.
    void Open(const String& file, int filterIndex) {
        // Prepared before the trigger, because the dialog runs inside that call and takes its
        // answer there.
        dialogs_.Answer(TDialogAnswer(IDOK, file, filterIndex));
        FormsNative::Action(*MainForm->FileOpenItem)->trigger();
        Application->ProcessMessages();
    }
    // Three children at their default places, the last opened active.
    void OpenThree() {
        // None of these files exists, so the children stay empty and keep the frame's default
        // size. That leaves picture sizes out of the layout tests.
        for (const char* name : {"/nowhere/one.bmp", "/nowhere/two.bmp", "/nowhere/three.bmp"}) Open(name, kBitmaps);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(MainForm->MDIChildCount(), 3);
    }
    // A file that is no picture, for the image route to refuse.
    String Sound() {
        // Written under a relative name but returned as a path in folder_, so the two agree only
        // while the work folder is the current directory.
        std::ofstream("Beep.wav", std::ios::binary) << "RIFF\x24\0\0\0WAVE";
        return (folder_.Path() / "Beep.wav").string();
    }
    // The outer size the frame gives a new child: three quarters of its area.
    static TRect DefaultPlace() {
        const QSize area = Area()->viewport()->size();
        // Integer division rounds down, and the frame's own placement has to round alike for the
        // comparison to hold: a width of 690 gives 517.
        return Bounds(0, 0, area.width() * 3 / 4, area.height() * 3 / 4);
    }

    WorkFolder folder_{"mdigallery"};
    EnvironmentValue config_{"XDG_CONFIG_HOME", (folder_.Path() / "config").string()};
    DialogRecorder dialogs_;
};

TEST_F(Gallery, TheFrameIsDesignedAsTheProgramDescribesIt) {
    EXPECT_EQ(MainForm->FormStyle(), fsMDIForm);
    EXPECT_EQ(MainForm->Caption(), " MDI Application -> Image Viewer & Multimedia Player");
    EXPECT_EQ(MainForm->Width(), 698);
    EXPECT_EQ(MainForm->Height(), 242);
    // The client area comes to 690 by 196, and the bounds of the tool bar and the status bar below
    // are measured against it.
    EXPECT_EQ(MainForm->ClientWidth(), 698 - 8);
    EXPECT_EQ(MainForm->ClientHeight(), 242 - 27 - 19);
    EXPECT_EQ(MainForm->Left(), 224);
    EXPECT_EQ(MainForm->Top(), 132);
    EXPECT_EQ(MainForm->MdiClient()->Color(), clAppWorkSpace);
    EXPECT_EQ(MainForm->Font().Name, "Default");
    EXPECT_EQ(MainForm->Font().Height, -11);
    EXPECT_EQ(MainForm->Icon()->Width(), 32);
    EXPECT_EQ(MainForm->WindowMenu(), MainForm->Window1);

    EXPECT_EQ(MainForm->ToolBar2->BoundsRect(), Bounds(0, 0, MainForm->ClientWidth(), 29));
    EXPECT_EQ(MainForm->StatusBar->BoundsRect(), Bounds(0, MainForm->ClientHeight() - 19, MainForm->ClientWidth(), 19));
    EXPECT_TRUE(MainForm->StatusBar->SimplePanel());
    EXPECT_TRUE(MainForm->StatusBar->AutoHint());
    EXPECT_TRUE(MainForm->ToolBar2->ShowHint());
    // The lefts follow from a layout in a row: the indent of 5 and a button of 28 give 33, a
    // separator of 8 gives 41, and so on to 133. The jump from there to 330 is the player's width
    // of 197.
    const struct {
        TToolButton* button;
        int left, width;
        TAction* action;
    } buttons[] = {
        {MainForm->ToolButton1, 5, 28, MainForm->FileOpen1},
        {MainForm->ToolButton2, 33, 8, nullptr},
        {MainForm->ToolButton3, 41, 28, MainForm->WindowCascade1},
        {MainForm->ToolButton4, 69, 28, MainForm->WindowTileHorizontal1},
        {MainForm->ToolButton5, 97, 28, MainForm->WindowTileVertical1},
        {MainForm->ToolButton6, 125, 8, nullptr},
        {MainForm->ToolButton7, 330, 8, nullptr},
    };
    for (const auto& b : buttons) {
        // The left goes into the message because it differs from row to row and so names the
        // button that failed.
        EXPECT_EQ(b.button->BoundsRect(), Bounds(b.left, 2, b.width, 24)) << b.left;
        EXPECT_EQ(b.button->Action(), b.action) << b.left;
        EXPECT_EQ(b.button->Style(), b.action ? tbsButton : tbsSeparator) << b.left;
    }
    EXPECT_EQ(MainForm->MediaPlayer1->BoundsRect(), Bounds(133, 2, 197, 24));
    EXPECT_EQ(MainForm->MediaPlayer1->VisibleButtons(),
              (TMPButtonSet{btPlay, btPause, btStop, btNext, btPrev, btStep, btBack}));
    EXPECT_FALSE(MainForm->MediaPlayer1->AutoOpen);
    EXPECT_EQ(MainForm->MediaPlayer1->FileName(), "");
    EXPECT_TRUE(MainForm->MediaPlayer1->EnabledButtons().empty()) << "no file, no button works";
    EXPECT_EQ(MainForm->MediaPlayer1->TabOrder, 0);
    EXPECT_EQ(MainForm->Label1->BoundsRect(), Bounds(338, 2, 200, 24));
    EXPECT_FALSE(MainForm->Label1->AutoSize());
    EXPECT_EQ(MainForm->Label1->Layout(), tlCenter);
    EXPECT_EQ(MainForm->Label1->Caption(), "");
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
    // The strip yields images 0 to 17, so the cascade glyph at 17 is the last of them.
    EXPECT_EQ(MainForm->ImageList1->Count(), 18);
    EXPECT_EQ(MainForm->MainMenu1->Images(), MainForm->ImageList1);
    EXPECT_EQ(MainForm->ActionList1->Images, MainForm->ImageList1);
}

TEST_F(Gallery, TheActionsHaveTheirCategoriesCaptionsGlyphsShortcutsAndHints) {
    const struct {
        TAction* action;
        const char* category;
        const char* caption;
        int glyph;
        TShortCut shortCut;
        const char* hint;
    } table[] = {
        {MainForm->FileOpen1, "File", "&Open", 7, 16463, "Open|Open a file"},
        {MainForm->FileExit1, "File", "E&xit", -1, 0, "Exit|Exit application"},
        {MainForm->WindowCascade1, "Window", "&Cascade", 17, 0, "Cascade"},
        {MainForm->WindowTileHorizontal1, "Window", "Tile &Horizontally", 15, 0, "Tile Horizontally"},
        {MainForm->WindowTileVertical1, "Window", "Tile &Vertically", 16, 0, "Tile Vertically"},
        {MainForm->WindowMinimizeAll1, "Window", "&Minimize All", -1, 0, "Minimize All"},
        {MainForm->WindowArrangeAll1, "Window", "&Arrange All", -1, 0, "Arrange All"},
        {MainForm->HelpAbout1, "Help", "&About...", -1, 0,
         "About|Displays program information, version number, and copyright"},
    };
    // Asserted, not expected, because the loop asks the list for index 0 to 7 and must not run
    // past its end.
    ASSERT_EQ(MainForm->ActionList1->ActionCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(row.caption);
        // Compares pointers, so the order of the list is checked along with its contents.
        EXPECT_EQ(MainForm->ActionList1->Actions(i), row.action);
        EXPECT_EQ(row.action->Category, row.category);
        EXPECT_EQ(row.action->Caption(), row.caption);
        EXPECT_EQ(row.action->ImageIndex(), row.glyph);
        EXPECT_EQ(row.action->ShortCut(), row.shortCut);
        EXPECT_EQ(row.action->Hint(), row.hint);
    }
}

// Walks the menu bar from the top level down to the items. The captions are the items' own, while
// hint, glyph and shortcut must equal those of the bound action.
TEST_F(Gallery, TheMenuItemsKeepTheirRussianCaptionsAndTakeTheirActions) {
    const struct {
        TMenuItem* menu;
        const char* caption;
        const char* hint;
        std::vector<std::pair<const char*, TAction*>> items;
    } menus[] = {
        {MainForm->File1, "&Файл", "File related commands",
         {{"&Открыть", MainForm->FileOpen1}, {"-", nullptr}, {"В&ыход", MainForm->FileExit1}}},
        {MainForm->Window1, "&Окно", "Window related commands",
         {{"&Каскадом", MainForm->WindowCascade1},
          {"&Горизонтальной мозаикой", MainForm->WindowTileHorizontal1},
          {"&Вертикальной мозаикой", MainForm->WindowTileVertical1},
          {"&Свернуть все", MainForm->WindowMinimizeAll1},
          {"&Развернуть все", MainForm->WindowArrangeAll1}}},
        {MainForm->Help1, "&Помощь", "Help topics", {{"&О программе...", MainForm->HelpAbout1}}},
    };
    TMenuItem* bar = MainForm->MainMenu1->Items();
    ASSERT_EQ(bar->Count(), 3);
    for (int m = 0; m < 3; ++m) {
        const auto& menu = menus[m];
        SCOPED_TRACE(menu.caption);
        EXPECT_EQ(bar->Items(m), menu.menu);
        EXPECT_EQ(menu.menu->Caption(), menu.caption);
        EXPECT_EQ(menu.menu->Hint, menu.hint);
        // Stops before the inner loop asks for an item that isn't there.
        ASSERT_EQ(menu.menu->Count(), int(menu.items.size()));
        for (size_t i = 0; i < menu.items.size(); ++i) {
            TMenuItem* item = menu.menu->Items(int(i));
            EXPECT_EQ(item->Caption(), menu.items[i].first);
            EXPECT_EQ(item->BoundAction(), menu.items[i].second) << item->Caption();
            // The separator has a null action, so there is nothing to compare it with.
            if (TAction* action = menu.items[i].second) {
                EXPECT_EQ(item->Hint, action->Hint());
                EXPECT_EQ(item->ImageIndex(), action->ImageIndex());
                EXPECT_EQ(item->ShortCut(), action->ShortCut());
                // Both sides are truth values: the Qt action lacks an icon exactly when the glyph
                // index is negative.
                EXPECT_EQ(FormsNative::Action(*item)->icon().isNull(), action->ImageIndex() < 0) << item->Caption();
            }
        }
    }
    // Follows the shortcut to its far end: the 16463 of the action has to reach Qt as Ctrl+O.
    EXPECT_EQ(FormsNative::Action(*MainForm->FileOpenItem)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

// One file chosen with one filter, and what the frame then shows.
struct Route {
    // Doubles as the test's name, so it must be unique in the table and hold only letters, digits
    // and underscores.
    const char* label;
    // A function rather than a finished path, as it runs inside the test: the sound needs a live
    // fixture with its work folder.
    std::function<String(Gallery&)> file;
    int filterIndex;
    bool child;
    // Empty when no picture was loaded; the child must then lie at the default place.
    std::optional<TPoint> client;  // of the child, when the picture sized it
    const char* picture;          // the kind of picture in the child: "bitmap", "icon" or "" for none
    const char* box;              // a part of the exception box's text, "" for none
    const char* label1;           // the tool bar's label afterwards
    // Empty also for a file the player refused, in which case its name is set but no button works.
    std::optional<TMPDeviceTypes> device;  // the player's, when it opened the file
};
// Lets the test framework print the label of a failing row instead of its raw bytes.
void PrintTo(const Route& r, std::ostream* os) { *os << r.label; }

// Sound is protected in Gallery, and the table's lambdas stand outside the class, so they reach it
// through this public method.
class Routes : public Gallery, public testing::WithParamInterface<Route> {
public:
    // the fixture's helpers, for the table's file makers
    String MakeSound() { return Sound(); }
};

// Checks a row in stages: first the recorded dialogs and the label, then either the player, where
// the test returns early, or the child. A refused file leaves traces, and these are checked too:
// an empty child on the image side, the name on the label and in the player on the media side.
TEST_P(Routes, GoByTheFilterIndexAloneNotByTheFilesExtension) {
    const Route& route = GetParam();
    const String file = route.file(*this);
    Open(file, route.filterIndex);
    const std::vector<String> texts = dialogs_.Texts();
    // An empty text starts with its closing zero, so this asks whether the row expects a box.
    if (*route.box) {
        ASSERT_EQ(texts.size(), 2u);  // the open dialog, then the box
        EXPECT_NE(texts[1].find(route.box), String::npos) << texts[1];
        EXPECT_EQ(dialogs_.Dialogs()[1].Flags, MB_OK | MB_ICONSTOP);
    } else {
        EXPECT_EQ(texts.size(), 1u);
    }
    EXPECT_EQ(MainForm->Label1->Caption(), route.label1);
    if (!route.child) {
        EXPECT_EQ(MainForm->MDIChildCount(), 0);
        // The player holds the full path, while the label checked above holds the bare file name.
        EXPECT_EQ(MainForm->MediaPlayer1->FileName(), file);
        if (route.device) {
            EXPECT_EQ(MainForm->MediaPlayer1->DeviceType(), *route.device);
            EXPECT_EQ(MainForm->MediaPlayer1->Mode(), mpStopped) << "playing waits for the play button";
            EXPECT_TRUE(MainForm->MediaPlayer1->EnabledButtons().count(btPlay));
        } else {
            EXPECT_TRUE(MainForm->MediaPlayer1->EnabledButtons().empty());
        }
        return;
    }
    EXPECT_EQ(MainForm->MediaPlayer1->FileName(), "") << "a picture never reaches the player";
    ASSERT_EQ(MainForm->MDIChildCount(), 1);
    TMDIChild* child = Child(0);
    EXPECT_EQ(child->Caption(), file);
    EXPECT_TRUE(FormsNative::Window(*child)->isVisible());
    TGraphic* graphic = child->Image1->Picture()->Graphic();
    // A null graphic, or one of another kind, fails both casts and gives the empty string, which
    // is what rows without a picture expect.
    const String kind = dynamic_cast<TIcon*>(graphic) ? "icon" : dynamic_cast<TBitmap*>(graphic) ? "bitmap" : "";
    EXPECT_EQ(kind, route.picture);
    if (route.client) {
        EXPECT_EQ(child->ClientWidth(), route.client->x);
        EXPECT_EQ(child->ClientHeight(), route.client->y);
        // The image is aligned to the client area, so it must have followed both changes of size.
        EXPECT_EQ(child->Image1->BoundsRect(), Bounds(0, 0, route.client->x, route.client->y));
    } else {
        EXPECT_EQ(Place(child), DefaultPlace());
    }
}

// Files and filters are crossed on purpose. Lake.bmp goes into a child even with the metafile
// filter, but to the player with a media filter, which refuses it. Melody.wav opens in the player
// and fails as a picture. The cast to Routes in the damaged sound's row holds because the rows run
// in that fixture.
INSTANTIATE_TEST_SUITE_P(
    Table, Routes,
    testing::Values(
        Route{"icon_with_icons", [](Gallery&) { return Sample("Picture.ico"); }, kIcons, true, TPoint{32, 32}, "icon", "", "", std::nullopt},
        Route{"icon_with_all_images", [](Gallery&) { return Sample("Picture.ico"); }, kAllImages, true, TPoint{32, 32},
              "icon", "", "", std::nullopt},
        Route{"bitmap_with_bitmaps", [](Gallery&) { return Sample("Lake.bmp"); }, kBitmaps, true, TPoint{320, 200},
              "bitmap", "", "", std::nullopt},
        Route{"bitmap_with_metafiles", [](Gallery&) { return Sample("Lake.bmp"); }, kMetafiles, true, TPoint{320, 200},
              "bitmap", "", "", std::nullopt},
        Route{"sound_with_all_images", [](Gallery&) { return Sample("Melody.wav"); }, kAllImages, true, std::nullopt, "",
              "Melody.wav", "", std::nullopt},
        Route{"no_file_with_an_image_filter", [](Gallery&) { return String("/nowhere/Typed.bmp"); }, kBitmaps, true,
              std::nullopt, "", "", "", std::nullopt},
        Route{"sound_with_waveform_audio", [](Gallery&) { return Sample("Melody.wav"); }, kWaveform, false,
              std::nullopt, "", "", "Melody.wav", dtWaveAudio},
        Route{"sound_with_all_multimedia", [](Gallery&) { return Sample("Melody.wav"); }, kAllMedia, false,
              std::nullopt, "", "", "Melody.wav", dtWaveAudio},
        Route{"damaged_sound_with_waveform_audio", [](Gallery& g) { return static_cast<Routes&>(g).MakeSound(); },
              kWaveform, false, std::nullopt, "", "Beep.wav", "Beep.wav", std::nullopt},
        Route{"bitmap_with_all_multimedia", [](Gallery&) { return Sample("Lake.bmp"); }, kAllMedia, false, std::nullopt,
              "", "Lake.bmp", "Lake.bmp", std::nullopt},
        Route{"bitmap_with_midi", [](Gallery&) { return Sample("Lake.bmp"); }, kMidi, false, std::nullopt, "",
              "Lake.bmp", "Lake.bmp", std::nullopt}),
    [](const auto& info) { return String(info.param.label); });

TEST_F(Gallery, AMetafileOpensInAChildOfItsPicturesSize) {
    // The expected size comes from the same file loaded without a window, so no numbers have to be
    // kept here.
    TPicture alone;
    alone.LoadFromFile(Sample("Sample.wmf"));
    // An empty picture would make the comparisons below say little, so a width of 0 ends the test.
    ASSERT_GT(alone.Width(), 0);
    Open(Sample("Sample.wmf"), kMetafiles);
    ASSERT_EQ(MainForm->MDIChildCount(), 1);
    EXPECT_EQ(Child(0)->ClientWidth(), alone.Width());
    EXPECT_EQ(Child(0)->ClientHeight(), alone.Height());
    EXPECT_EQ(dialogs_.Dialogs().size(), 1u);
}

// The two files need different device types, so the type at the end shows that the second has
// taken over from the first. The label must follow, and no child may appear.
TEST_F(Gallery, EachMediaFileReplacesTheOneBefore) {
    Open(Sample("Melody.wav"), kWaveform);
    Open(Sample("Ball.avi"), kAvi);
    EXPECT_EQ(MainForm->Label1->Caption(), "Ball.avi");
    EXPECT_EQ(MainForm->MediaPlayer1->DeviceType(), dtAVIVideo);
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
}

TEST_F(Gallery, TheDialogOffersTheFiltersAndKeepsTheOneChosenForTheNextOpen) {
    Open(Sample("Picture.ico"), kIcons);
    // The second round can't use Open, which answers with OK: here the dialog is cancelled.
    dialogs_.Answer(TDialogAnswer(IDCANCEL));
    FormsNative::Action(*MainForm->FileOpenItem)->trigger();
    Application->ProcessMessages();
    ASSERT_EQ(dialogs_.Dialogs().size(), 2u);
    const TDialogRequest& first = dialogs_.Dialogs()[0];
    EXPECT_EQ(first.Kind, TDialogKind::OpenFile);
    EXPECT_EQ(first.Filter, kFilter);
    // The first request carries the dialog's starting index 1, the second the 3 chosen in between.
    // The program itself sets no index, so the dialog object has to remember it.
    EXPECT_EQ(first.FilterIndex, kAllImages);
    EXPECT_EQ(dialogs_.Dialogs()[1].FilterIndex, kIcons);
    EXPECT_EQ(MainForm->MDIChildCount(), 1) << "a cancelled dialog opens nothing";
}

// OpenImageWindow doesn't look for a child that shows the same path already, so two openings must
// give two distinct windows.
TEST_F(Gallery, OpeningTheSameFileAgainMakesAnotherChild) {
    Open(Sample("Lake.bmp"), kBitmaps);
    Open(Sample("Lake.bmp"), kBitmaps);
    EXPECT_EQ(MainForm->MDIChildCount(), 2);
    EXPECT_NE(Child(0), Child(1));
}

TEST_F(Gallery, CtrlOOpensTheDialog) {
    FormsNative::Window(*MainForm)->activateWindow();
    // Qt hands a shortcut only to the active window, so the key has to wait until the activation
    // has come through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormsNative::Window(*MainForm)));
    dialogs_.Answer(TDialogAnswer(IDCANCEL));
    SendKey(FormsNative::Window(*MainForm), Qt::Key_O, {}, Qt::ControlModifier);
    Application->ProcessMessages();
    ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs_.Dialogs()[0].Kind, TDialogKind::OpenFile);
}

TEST_F(Gallery, TheWindowCommandsPlaceTheChildrenAsTheAreaDivides) {
    OpenThree();
    const QSize area = Area()->viewport()->size();
    const int w = area.width(), h = area.height();
    const QStyle* style = Area()->style();
    // The cascade's step is the height of a title bar plus the width of a frame, taken from the
    // style so that the expectation follows the look in use.
    const int step = style->pixelMetric(QStyle::PM_TitleBarHeight) + style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);

    // the tool bar's button tiles them one above another, the last opened (active) last
    ClickAt(MainForm->ToolBar2, 69 + 14, 2 + 12);
    // The edges are h * i / 3 and not i times a rounded third, so the tiles meet without a gap and
    // the last ends at the area's edge: a height of 100 gives 0, 33, 66 and 100.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Place(Child(i)), Rect(0, h * i / 3, w, h * (i + 1) / 3)) << i;

    FormsNative::Action(*MainForm->WindowTileItem2)->trigger();
    Application->ProcessMessages();
    // The same division across the width: vertical tiling sets the children side by side, at full
    // height.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Place(Child(i)), Rect(w * i / 3, 0, w * (i + 1) / 3, h)) << i;

    // cascading: three quarters of the area each, one step further down and
    // right, back to the top left where a child would reach past the area
    // (the frame's area is low: the third child starts again there)
    ClickAt(MainForm->ToolBar2, 41 + 14, 2 + 12);
    const int cw = w * 3 / 4, ch = h * 3 / 4;
    int slot = 0;
    // Replays the placement rule. In an area of 600 by 130 with a step of 24, a child is 450 by
    // 97. The second ends at 24 + 97 = 121 and fits; a third would end at 48 + 97 = 145, past 130,
    // so its slot goes back to 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Place(Child(i)), Bounds(slot * step, slot * step, cw, ch)) << i;
        ++slot;
        if (slot * step + cw > w || slot * step + ch > h) slot = 0;
    }
    EXPECT_EQ(Place(Child(2)).Top, 0) << "the third wraps in this frame";

    FormsNative::Action(*MainForm->WindowMinimizeItem)->trigger();
    Application->ProcessMessages();
    // Minimizing is checked by the state, since where the small windows lie is not a matter of
    // this test.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Child(i)->WindowState(), wsMinimized) << i;
}

// Follows the number of children from none to three and back to none. The list in the menu and the
// state of the window commands must keep up with it at both ends.
TEST_F(Gallery, TheWindowMenuListsTheChildrenAndClosingTheLastDisablesTheWindowCommands) {
    for (TAction* action : WindowActions()) EXPECT_FALSE(action->Enabled()) << action->Caption();
    EXPECT_EQ(MainForm->Window1->Count(), 5) << "no list without a child";
    OpenThree();
    EXPECT_EQ(ListedChildren(),
              (std::vector<String>{"&1 /nowhere/one.bmp", "&2 /nowhere/two.bmp", "&3 /nowhere/three.bmp"}));
    // Item 8 is the third child, after five commands, the line and two children; as the last one
    // opened it is active and so has the mark.
    EXPECT_TRUE(MainForm->Window1->Items(8)->Checked());
    for (TAction* action : WindowActions()) EXPECT_TRUE(action->Enabled()) << action->Caption();

    Child(1)->Close();
    // The list is renumbered as soon as the child closes. The count of children is read only after
    // the events have run.
    EXPECT_EQ(ListedChildren(), (std::vector<String>{"&1 /nowhere/one.bmp", "&2 /nowhere/three.bmp"}));
    Application->ProcessMessages();
    EXPECT_EQ(MainForm->MDIChildCount(), 2);
    Child(0)->Close();
    // Index 0 must mean the other child by now, or one would be left open and the count below
    // would not be 0.
    Child(0)->Close();
    Application->ProcessMessages();
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
    EXPECT_EQ(MainForm->Window1->Count(), 5);
    for (TAction* action : WindowActions()) EXPECT_FALSE(action->Enabled()) << action->Caption();
    // The disabled state has to travel on from the actions, both to the Qt actions behind the menu
    // items and to the buttons.
    for (TMenuItem* item : {MainForm->WindowCascadeItem, MainForm->WindowTileItem, MainForm->WindowTileItem2,
                            MainForm->WindowMinimizeItem, MainForm->WindowArrangeItem})
        EXPECT_FALSE(FormsNative::Action(*item)->isEnabled()) << item->Caption();
    for (TToolButton* button : {MainForm->ToolButton3, MainForm->ToolButton4, MainForm->ToolButton5})
        EXPECT_FALSE(button->Enabled());
    // Opening a file needs no child, so this button must not go down with the others.
    EXPECT_TRUE(MainForm->ToolButton1->Enabled());
}

TEST_F(Gallery, TheStatusBarShowsTheLongHintOfTheMenuItemUnderTheMouse) {
    QMenuBar* bar = FormsNative::Bar(*MainForm->MainMenu1);
    // The hint of a top item is set on the item itself, as it has no action. It contains no bar,
    // so the whole text shows.
    SendMouse(bar, QEvent::MouseMove, bar->actionGeometry(FormsNative::Action(*MainForm->Help1)).center(), Qt::NoButton,
              Qt::NoButton);
    EXPECT_EQ(MainForm->StatusBar->SimpleText(), "Help topics");

    QMenu* menu = FormsNative::Action(*MainForm->File1)->menu();
    ASSERT_NE(menu, nullptr);
    // popup returns at once, so the test can go on while the menu is open. The wait that follows
    // lets it appear before its items are located.
    menu->popup(FormsNative::Window(*MainForm)->mapToGlobal(QPoint(0, 19)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const struct {
        TMenuItem* item;
        const char* status;
    } items[] = {{MainForm->FileOpenItem, "Open a file"}, {MainForm->FileExitItem, "Exit application"}};
    for (const auto& i : items) {
        SendMouse(menu, QEvent::MouseMove, menu->actionGeometry(FormsNative::Action(*i.item)).center(), Qt::NoButton,
                  Qt::NoButton);
        EXPECT_EQ(MainForm->StatusBar->SimpleText(), i.status);
    }
    menu->hide();
    // Closing the menu must take the hint with it; otherwise the last one would stay in the status
    // bar.
    EXPECT_EQ(MainForm->StatusBar->SimpleText(), "");

    // a tool button under the mouse: its long hint there; a disabled one
    // hears nothing, and the bar has no hint
    MoveAt(MainForm->ToolBar2, QPoint(5 + 14, 2 + 12));
    EXPECT_EQ(MainForm->StatusBar->SimpleText(), "Open a file");
    // 41 is the left of the cascade button, which is disabled because no child is open yet.
    MoveAt(MainForm->ToolBar2, QPoint(41 + 14, 2 + 12));
    EXPECT_EQ(MainForm->StatusBar->SimpleText(), "");
    // One child is enough to enable the button, even an empty one for a file that doesn't exist.
    Open("/nowhere/one.bmp", kBitmaps);
    MoveAt(MainForm->ToolBar2, QPoint(41 + 14, 2 + 12));
    EXPECT_EQ(MainForm->StatusBar->SimpleText(), "Cascade") << "a hint without a bar serves for both";
}

// The link's label is drawn on the group box and has no widget of its own. Mouse moves are
// therefore sent to the group box's widget, at the label's coordinates.
class About : public Gallery {
protected:
    QWidget* Box() { return FormsNative::Handle(*AboutBox->GroupBox1); }
    // A point a little inside the label's top left corner, in the coordinates of the group box.
    QPoint OnLink() { return QPoint(AboutBox->HyperLink->Left() + 5, AboutBox->HyperLink->Top() + 6); }
    // Looks at the link in three ways: the label's own colour and cursor, the cursor the widget
    // really shows, and the painted pixels. The first two cursors can differ: the label keeps its
    // hand while the mouse is elsewhere.
    void ExpectLink(TColor colour, TCursor cursor, Qt::CursorShape shape, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(AboutBox->HyperLink->Font().Color, colour);
        EXPECT_EQ(AboutBox->HyperLink->Cursor(), cursor);
        EXPECT_EQ(Box()->cursor().shape(), shape);
        // the text shows in the colour
        AboutBox->GroupBox1->PaintStale();
        const Dib* pixels = AboutBox->GroupBox1->SurfacePixels();
        const TRect link = AboutBox->HyperLink->BoundsRect();
        // Turned into plain red, green and blue, as the pixels below are compared by value.
        const TColor rgb = ColorToRGB(colour);
        int inked = 0;
        for (int y = link.Top; y < link.Bottom; ++y)
            for (int x = link.Left; x < link.Right; ++x) {
                // A pixel takes four bytes, with blue first, then green and red, so the order is
                // turned round for RGB.
                const uint8_t* p = pixels->Row(y) + 4 * x;
                inked += RGB(p[2], p[1], p[0]) == rgb;
            }
        // Only pixels of exactly this colour count. More than 20 in the label's rectangle show
        // that text is drawn there, without tying the test to the shapes of a font.
        EXPECT_GT(inked, 20);
    }
};

TEST_F(About, IsDesignedAsTheProgramDescribesIt) {
    EXPECT_EQ(AboutBox->Caption(), " О  программе  MdiGallery");
    EXPECT_EQ(AboutBox->ClientWidth(), 234);
    EXPECT_EQ(AboutBox->ClientHeight(), 140);
    EXPECT_EQ(AboutBox->BorderStyle(), bsDialog);
    EXPECT_EQ(AboutBox->Position(), poScreenCenter);
    EXPECT_EQ(AboutBox->GroupBox1->BoundsRect(), Bounds(0, 0, 234, 104));
    EXPECT_EQ(AboutBox->GroupBox1->Caption(), " MDI Image Viewer");
    EXPECT_EQ(AboutBox->ProgramIcon->BoundsRect(), Bounds(7, 20, 32, 32));
    const struct {
        TLabel* label;
        int left, top;
        const char* caption;
    } labels[] = {
        {AboutBox->Project, 46, 20, "Проект: "},  {AboutBox->Label1, 98, 20, "MdiGallery"},
        {AboutBox->Author, 46, 39, "Автор:"},     {AboutBox->Label2, 98, 39, "Ваше имя"},
        {AboutBox->Version, 46, 59, "Версия:"},   {AboutBox->Label3, 98, 59, "MDI Application, v.1"},
        {AboutBox->Link, 46, 78, "Ссылка:"},      {AboutBox->HyperLink, 98, 78, "https://example.org/"},
    };
    // Only left and top are compared, as the width of a label depends on its text and font. The
    // address in the last row is the built-in default, for want of a settings file.
    for (const auto& l : labels) {
        EXPECT_EQ(l.label->Parent(), AboutBox->GroupBox1) << l.caption;
        EXPECT_EQ(l.label->Left(), l.left) << l.caption;
        EXPECT_EQ(l.label->Top(), l.top) << l.caption;
        EXPECT_EQ(l.label->Caption(), l.caption);
    }
    EXPECT_TRUE(AboutBox->Link->WordWrap());
    EXPECT_EQ(AboutBox->HyperLink->Font().Height, -12);
    EXPECT_EQ(AboutBox->HyperLink->Font().Color, clBlue);
    EXPECT_TRUE(AboutBox->HyperLink->Font().Style.count(fsUnderline));
    EXPECT_LE(AboutBox->HyperLink->BoundsRect().Right, 234) << "the default address fits the box";
    EXPECT_EQ(AboutBox->OKButton->BoundsRect(), Bounds(81, 111, 72, 22));
    EXPECT_EQ(AboutBox->OKButton->Caption(), "OK");
    EXPECT_TRUE(AboutBox->OKButton->Default());
    EXPECT_EQ(AboutBox->OKButton->ModalResult, mrOk);
}

// Sends the mouse from the link to places that don't reset it and then to one that does. Leaving
// the label is not enough: the colour goes back only when the form itself receives a move, and the
// group box and the button don't pass theirs on. The pointer's shape, in contrast, changes at
// once.
TEST_F(About, TheLinkTurnsRedUnderTheMouseAndBlueOnlyOverTheBoxsOwnSurface) {
    AboutBox->Show();
    Application->ProcessMessages();
    ExpectLink(clBlue, crDefault, Qt::ArrowCursor, "at first");
    SendMouse(Box(), QEvent::MouseMove, OnLink(), Qt::NoButton, Qt::NoButton);
    ExpectLink(clRed, crHandPoint, Qt::PointingHandCursor, "over the link");
    SendMouse(Box(), QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::NoButton);
    ExpectLink(clRed, crHandPoint, Qt::ArrowCursor, "elsewhere on the group box");
    SendMouse(Box(), QEvent::MouseMove, QPoint(20, 70), Qt::NoButton, Qt::NoButton);
    ExpectLink(clRed, crHandPoint, Qt::ArrowCursor, "on the icon's column of the group box");
    MoveAt(AboutBox->OKButton, QPoint(10, 10));
    ExpectLink(clRed, crHandPoint, Qt::ArrowCursor, "over the button");
    // 122 is below the group box, which ends at 104, and 20 is left of the button, which starts at
    // 81, so the move meets the form's bare surface.
    MoveAt(AboutBox, QPoint(20, 122));
    ExpectLink(clBlue, crDefault, Qt::ArrowCursor, "below the group box");
    SendMouse(Box(), QEvent::MouseMove, OnLink(), Qt::NoButton, Qt::NoButton);
    ExpectLink(clRed, crHandPoint, Qt::PointingHandCursor, "over the link again");
}

TEST_F(About, TheHelpItemShowsItModallyWithTheFocusOnOkAndEnterClosesIt) {
    // The trigger below returns only once the box is closed. The looks at the open box are
    // therefore queued beforehand, run inside the modal loop and leave their findings here for the
    // checks at the end.
    bool shown = false, modal = false, focused = false, closed = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            shown = FormsNative::Window(*AboutBox)->isVisible();
            modal = FormsNative::Window(*AboutBox)->windowModality() == Qt::ApplicationModal;
            focused = FormsNative::Window(*AboutBox)->focusWidget() == FormsNative::Handle(*AboutBox->OKButton);
            // Sent to the button that should have the focus; Enter presses it, and its modal
            // result closes the box.
            SendKey(FormsNative::Handle(*AboutBox->OKButton), Qt::Key_Return);
        },
        Qt::QueuedConnection);
    // should Enter not close it, the test goes on all the same
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // Runs as a step of its own after the key, when the button's mrOk should have reached
            // the form.
            closed = AboutBox->ModalResult() == mrOk;
            if (!closed) AboutBox->Close();
        },
        Qt::QueuedConnection);
    FormsNative::Action(*MainForm->HelpAboutItem)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(closed);
    // Unlike a picture child, the box is hidden and not freed, so it can still be asked.
    EXPECT_FALSE(FormsNative::Window(*AboutBox)->isVisible());
    EXPECT_NE(AboutBox, nullptr) << "it lives on, hidden";
}

}  // namespace
