/*
 * Builds the frame in code and sends a chosen file to one of two places. Design makes the image
 * list first, then the actions, then the menu and the tool bar, since the later steps use pointers
 * the earlier ones have set. Menu items and buttons only bind to the actions, which carry the
 * glyphs, hints, shortcut and handlers. FileOpen1Execute routes by the filter index alone, not by
 * the file's extension: an image filter leads to a new child window, a media filter to the single
 * player on the tool bar.
 */
#include "ViewMain.h"

#include "ViewAbout.h"
#include "ViewChild.h"
#include "platform/system/Files.h"

TMainForm* MainForm = nullptr;

namespace {
// The open dialog's filters, counted from 1; the leading blanks and the two
// blanks of the first are part of the descriptions.
struct FileFilter {
    const char* description;
    const char* masks;
};
const FileFilter kFilters[] = {
    {"All Image  Files", "*.bmp;*.ico;*.wmf"},
    {"    Bitmaps", "*.bmp"},
    {"    Icons", "*.ico"},
    {"    Metafiles", "*.wmf"},
    {"All Multimedia Files", "*.wav;*.mid;*.avi"},
    {"    Waveform Audio", "*.wav"},
    {"    Musical Intruments Digital Interface", "*.mid"},
    {"    Audio Video Interleaved", "*.avi"},
};
// The filters from this one on are the player's.
constexpr int kFirstMediaFilter = 5;

// Every description and mask list, a bar between every two.
String FilterText() {
    String text;
    for (const FileFilter& filter : kFilters) {
        // No bar before the first pair or after the last: 8 filters give 16 fields with 15 bars
        // between them.
        if (!text.empty()) text += "|";
        text += String(filter.description) + "|" + filter.masks;
    }
    return text;
}

// The glyphs of ImageList1, side by side in one strip.
const char* const kGlyphs = "MdiGallery/Glyphs.bmp";
const TColor kGlyphGround = clFuchsia;
// Positions in the strip, counted from 0; an action without a glyph takes -1 instead.
constexpr int kOpenGlyph = 7, kTileHorizontalGlyph = 15, kTileVerticalGlyph = 16, kCascadeGlyph = 17;
// 16384, the flag for Ctrl, plus 79, the code of the letter O.
constexpr TShortCut kCtrlO = 16463;
}  // namespace

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) { Design(); }

void TMainForm::Design() {
    SetFormStyle(fsMDIForm);
    SetCaption(" MDI Application -> Image Viewer & Multimedia Player");
    SetColor(clAppWorkSpace);
    SetFont({"Default", -11, clBlack});
    Icon()->LoadFromResource("MdiGallery/Frame.ico");

    ImageList1 = new TImageList(this);
    TBitmap glyphs;
    glyphs.LoadFromResource(kGlyphs);
    // Cuts the strip into single images and makes the ground colour transparent.
    ImageList1->AddMasked(glyphs, kGlyphGround);

    DesignActions();
    DesignMenu();
    DesignToolBar();

    StatusBar = new TStatusBar(this);
    StatusBar->SetParent(this);
    StatusBar->SetAlign(alBottom);
    StatusBar->SetHeight(19);
    StatusBar->SetSimplePanel(true);
    // Shows the hint of the item under the mouse, of "Open|Open a file" the part after the bar.
    StatusBar->SetAutoHint(true);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->Filter = FilterText();

    // the menu's bar sits inside the outer size
    SetBounds(224, 132, Width(), Height());
    SetOuterSize(698, 242);
}

void TMainForm::DesignActions() {
    ActionList1 = new TActionList(this);
    ActionList1->Images = ImageList1;
    // A row creates its action and stores it in the member in one go, and the row order becomes
    // the order of the action list.
    const struct {
        TAction* action;
        const char* category;
        const char* caption;
        const char* hint;
        int glyph;
    } actions[] = {
        {FileOpen1 = new TAction(this), "File", "&Open", "Open|Open a file", kOpenGlyph},
        {FileExit1 = new TAction(this), "File", "E&xit", "Exit|Exit application", -1},
        {WindowCascade1 = new TWindowCascade(this), "Window", "&Cascade", "Cascade", kCascadeGlyph},
        {WindowTileHorizontal1 = new TWindowTileHorizontal(this), "Window", "Tile &Horizontally", "Tile Horizontally",
         kTileHorizontalGlyph},
        {WindowTileVertical1 = new TWindowTileVertical(this), "Window", "Tile &Vertically", "Tile Vertically",
         kTileVerticalGlyph},
        {WindowMinimizeAll1 = new TWindowMinimizeAll(this), "Window", "&Minimize All", "Minimize All", -1},
        {WindowArrangeAll1 = new TWindowArrange(this), "Window", "&Arrange All", "Arrange All", -1},
        {HelpAbout1 = new TAction(this), "Help", "&About...",
         "About|Displays program information, version number, and copyright", -1},
    };
    for (const auto& a : actions) {
        a.action->SetActionList(ActionList1);
        a.action->Category = a.category;
        a.action->SetCaption(a.caption);
        a.action->SetHint(a.hint);
        a.action->SetImageIndex(a.glyph);
    }
    FileOpen1->SetShortCut(kCtrlO);
    // Only these three need a handler. The window actions bring their own behaviour and are
    // disabled while no child is open.
    FileOpen1->OnExecute = Handler(this, &TMainForm::FileOpen1Execute);
    FileExit1->OnExecute = Handler(this, &TMainForm::FileExit1Execute);
    HelpAbout1->OnExecute = Handler(this, &TMainForm::HelpAbout1Execute);
}

TMenuItem* TMainForm::DesignMenuItem(TMenuItem* menu, const char* caption, TAction* action) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    // Bound after the caption is set: the item keeps its Russian text and takes hint, glyph and
    // shortcut from the action.
    if (action) item->SetAction(action);
    menu->Add(item);
    return item;
}

void TMainForm::DesignMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetImages(ImageList1);
    TMenuItem* bar = MainMenu1->Items();

    File1 = DesignMenuItem(bar, "&Файл", nullptr);
    File1->Hint = "File related commands";
    FileOpenItem = DesignMenuItem(File1, "&Открыть", FileOpen1);
    // A caption of "-" makes the item a separator line.
    N1 = DesignMenuItem(File1, "-", nullptr);
    FileExitItem = DesignMenuItem(File1, "В&ыход", FileExit1);

    Window1 = DesignMenuItem(bar, "&Окно", nullptr);
    Window1->Hint = "Window related commands";
    WindowCascadeItem = DesignMenuItem(Window1, "&Каскадом", WindowCascade1);
    WindowTileItem = DesignMenuItem(Window1, "&Горизонтальной мозаикой", WindowTileHorizontal1);
    WindowTileItem2 = DesignMenuItem(Window1, "&Вертикальной мозаикой", WindowTileVertical1);
    WindowMinimizeItem = DesignMenuItem(Window1, "&Свернуть все", WindowMinimizeAll1);
    WindowArrangeItem = DesignMenuItem(Window1, "&Развернуть все", WindowArrangeAll1);

    Help1 = DesignMenuItem(bar, "&Помощь", nullptr);
    Help1->Hint = "Help topics";
    HelpAboutItem = DesignMenuItem(Help1, "&О программе...", HelpAbout1);

    SetMenu(MainMenu1);
    // The open children are listed at the end of this menu, after a line.
    SetWindowMenu(Window1);
}

TToolButton* TMainForm::DesignToolButton(TAction* action) {
    auto* button = new TToolButton(this);
    button->SetParent(ToolBar2);
    if (action) button->SetAction(action);
    else button->SetStyle(tbsSeparator);
    return button;
}

void TMainForm::DesignToolBar() {
    ToolBar2 = new TToolBar(this);
    ToolBar2->SetParent(this);
    ToolBar2->SetAlign(alTop);
    ToolBar2->SetHeight(29);
    ToolBar2->SetButtonSize(28, 24);
    ToolBar2->SetIndent(5);
    ToolBar2->SetColor(clBtnFace);
    ToolBar2->SetShowHint(true);
    ToolBar2->SetImages(ImageList1);

    // in a row from the indent: each control after the one before
    ToolButton1 = DesignToolButton(FileOpen1);
    ToolButton2 = DesignToolButton(nullptr);
    ToolButton3 = DesignToolButton(WindowCascade1);
    ToolButton4 = DesignToolButton(WindowTileHorizontal1);
    ToolButton5 = DesignToolButton(WindowTileVertical1);
    ToolButton6 = DesignToolButton(nullptr);

    // no file and no display window: a video plays in a window of its own
    MediaPlayer1 = new TMediaPlayer(this);
    // The left of 0 doesn't last, as the bar lays its controls out in a row: 5 + 28 + 8 + 3 * 28 +
    // 8 puts the player at 133.
    MediaPlayer1->SetBounds(0, 2, 197, 24);
    MediaPlayer1->SetVisibleButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack});
    MediaPlayer1->AutoOpen = false;
    MediaPlayer1->TabOrder = 0;
    // Placed on the bar between ToolButton6 and ToolButton7, which decides its position between
    // the two separators.
    MediaPlayer1->SetParent(ToolBar2);

    ToolButton7 = DesignToolButton(nullptr);

    Label1 = new TLabel(this);
    // Off, or the label would shrink to its empty caption and lose the width of 200.
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 2, 200, 24);
    Label1->SetLayout(tlCenter);
    Label1->SetParent(ToolBar2);
}

void TMainForm::FileOpen1Execute(TObject*) {
    if (!OpenDialog->Execute()) return;
    // The index counts from 1, so 1 to 4 are images and 5 to 8 go to the player.
    if (OpenDialog->FilterIndex < kFirstMediaFilter) {
        OpenImageWindow(OpenDialog->FileName);
        return;
    }
    // Set before the opening, so the name of a file that the player refuses shows too.
    Label1->SetCaption(ExtractFileName(OpenDialog->FileName));
    MediaPlayer1->SetFileName(OpenDialog->FileName);
    // Opens the device without playing. AutoOpen is off, so the buttons would stay disabled
    // without this call.
    MediaPlayer1->Open();
}

void TMainForm::OpenImageWindow(const String& FileName) {
    auto* Child = new TMDIChild(Application);
    Child->SetCaption(FileName);
    // The child exists already: a typed name without a file leaves an empty window with that
    // caption and no message. A file that fails to load leaves its empty child as well.
    if (!FileExists(FileName)) return;
    Child->Image1->Picture()->LoadFromFile(FileName);
    // Width first, then height, with the other dimension passed as it stands: a picture of 320 by
    // 200 ends in a client area of 320 by 200.
    Child->SetClientSize(Child->Image1->Picture()->Width(), Child->ClientHeight());
    Child->SetClientSize(Child->ClientWidth(), Child->Image1->Picture()->Height());
}

void TMainForm::FileExit1Execute(TObject*) { Close(); }

// Returns when the box is closed; the box is only hidden then and can be shown again.
void TMainForm::HelpAbout1Execute(TObject*) { AboutBox->ShowModal(); }
