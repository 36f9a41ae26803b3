// Main menus: the bar above the client area, items, their enabled state and shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/forms/Actions.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"
#include "testing/DialogRecorder.h"

namespace {

// Checks main menus by setting them up through the form classes and then reading the Qt widgets
// and actions beneath, reached through FormsNative. The tests start from a fresh MenuForm, whose
// form is handed to the menu and both items on construction, with "Открыть" inside "Файл " inside
// the menu. The constructor does not attach the menu to the form: tests about the bar, the client
// size or clicks call SetMenu themselves, while those about nesting and glyphs work on the
// detached menu. Images reach an item from the menu at the top of its tree, so adding, removing
// and changing the image list all have to update icons.
struct MenuForm {
    MenuForm() {
        menu = new TMainMenu(&form);
        file = new TMenuItem(&form);
        file->SetCaption("Файл ");
        menu->Items()->Add(file);
        open = new TMenuItem(&form);
        open->SetCaption("Открыть");
        file->Add(open);
    }
    TForm form{nullptr};
    TMainMenu* menu;
    TMenuItem* file;
    TMenuItem* open;
};

TEST(Menus, TheBarTakesItsHeightFromTheWindowAndTheClientAreaKeepsItsSize) {
    // Both orders must end in the same geometry: attaching a bar to a sized form grows the window,
    // and sizing a form that has a bar leaves room for it.
    for (bool sizeFirst : {true, false}) {
        SCOPED_TRACE(sizeFirst ? "client size, then menu" : "menu, then client size");
        MenuForm m;
        m.form.SetBorderStyle(bsSingle);
        if (sizeFirst) m.form.SetClientSize(616, 261);
        m.form.SetMenu(m.menu);
        if (!sizeFirst) m.form.SetClientSize(616, 261);
        m.form.Show();
        Application->ProcessMessages();
        EXPECT_EQ(m.form.ClientWidth(), 616);
        EXPECT_EQ(m.form.ClientHeight(), 261);
        // Height counts frame, bar and client area, while the Qt size on the next line leaves the
        // frame out.
        EXPECT_EQ(m.form.Height(), 261 + kFrameHeight + kMenuBarHeight);
        EXPECT_EQ(FormsNative::Window(m.form)->size(), QSize(616, 261 + kMenuBarHeight));
        // With a menu the client area is a widget of its own inside the window, so it starts below
        // the bar and not at 0.
        EXPECT_EQ(FormsNative::Handle(m.form)->geometry(), QRect(0, kMenuBarHeight, 616, 261));
        EXPECT_EQ(FormsNative::Bar(*m.menu)->geometry(), QRect(0, 0, 616, kMenuBarHeight));
        EXPECT_EQ(m.form.SurfacePixels()->width, 616);
        EXPECT_EQ(m.form.SurfacePixels()->height, 261);
        m.form.Hide();
    }
}

TEST(Menus, AFormLosingItsMenuKeepsItsClientSizeAndWindow) {
    MenuForm m;
    m.form.SetCaption("Probe");
    m.form.SetClientSize(200, 100);
    m.form.SetMenu(m.menu);
    EXPECT_EQ(FormsNative::Window(m.form)->windowTitle(), "Probe");
    Free(m.menu);  // the form drops the bar with it
    EXPECT_EQ(m.form.Menu(), nullptr);
    // Without a bar the client widget is the top-level window again, so the caption has to be
    // carried over to it, as checked below.
    EXPECT_EQ(FormsNative::Window(m.form), FormsNative::Handle(m.form));
    EXPECT_TRUE(FormsNative::Handle(m.form)->isWindow());
    EXPECT_EQ(FormsNative::Handle(m.form)->windowTitle(), "Probe");
    EXPECT_EQ(m.form.ClientHeight(), 100);
    // The bar's share of the height is gone with the bar; the 100 of the client area stay.
    EXPECT_EQ(m.form.Height(), 100 + kFrameHeight);
}

TEST(Menus, ChoosingAnItemRunsItsHandlerThroughTheLoopUnlessItIsDisabled) {
    DialogRecorder dialogs;
    MenuForm m;
    m.form.SetMenu(m.menu);
    int clicks = 0;
    m.open->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, m.open);
        // The count goes up before the throw, so the failing second click is still counted, and
        // the third one runs without an exception.
        if (++clicks == 2) throw Exception("no file");
    };
    FormsNative::Action(*m.open)->trigger();
    EXPECT_EQ(clicks, 1);
    FormsNative::Action(*m.open)->trigger();  // the exception goes to the box
    EXPECT_EQ(clicks, 2);
    // The box shows the message with a full stop added. Comparing the whole list also proves that
    // the first click opened no box.
    ASSERT_EQ(dialogs.Texts(), (std::vector<String>{"no file."}));

    m.open->SetEnabled(false);
    EXPECT_FALSE(FormsNative::Action(*m.open)->isEnabled());
    // A disabled item has to ignore both ways in, the call from code and the Qt action.
    m.open->Click();
    FormsNative::Action(*m.open)->trigger();
    EXPECT_EQ(clicks, 2);
    m.open->SetEnabled(true);
    m.open->Click();
    EXPECT_EQ(clicks, 3);
}

TEST(Menus, ItemsNestAsDropDownsWithCaptionsSeparatorsAndShortcuts) {
    MenuForm m;
    auto* line = new TMenuItem(&m.form);
    // A caption of a single dash turns the item into a separator line.
    line->SetCaption("-");
    m.file->Add(line);
    auto* exit = new TMenuItem(&m.form);
    exit->SetCaption("В&ыход");
    exit->SetShortCut(ShortCut('X', {ssAlt}));
    m.file->Add(exit);
    m.open->SetShortCut(ShortCut('O', {ssCtrl}));

    // 16384 for Ctrl plus 79 for the letter gives 16463.
    EXPECT_EQ(m.open->ShortCut(), 16463);  // Ctrl plus the code of O
    EXPECT_EQ(FormsNative::Action(*m.open)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(FormsNative::Bar(*m.menu)->actions(), QList<QAction*>{FormsNative::Action(*m.file)});
    // Fatal on failure, because the next check dereferences this drop-down.
    ASSERT_NE(FormsNative::Action(*m.file)->menu(), nullptr);
    EXPECT_EQ(FormsNative::Action(*m.file)->menu()->actions(),
              (QList<QAction*>{FormsNative::Action(*m.open), FormsNative::Action(*line), FormsNative::Action(*exit)}));
    // The trailing blank of the caption is kept, and below so is the ampersand, which Qt reads as
    // the mark of the access key.
    EXPECT_EQ(FormsNative::Action(*m.file)->text(), "Файл ");
    EXPECT_TRUE(FormsNative::Action(*line)->isSeparator());
    EXPECT_EQ(FormsNative::Action(*exit)->text(), "В&ыход");
    EXPECT_EQ(m.file->Count(), 3);
    EXPECT_EQ(m.file->Items(2), exit);
    EXPECT_EQ(exit->Parent(), m.file);

    // Freeing the item must take it out of the parent's list and its action out of the Qt menu;
    // the count goes from 3 to 2.
    Free(line);  // leaves its parent
    EXPECT_EQ(m.file->Count(), 2);
    EXPECT_EQ(FormsNative::Action(*m.file)->menu()->actions(), (QList<QAction*>{FormsNative::Action(*m.open), FormsNative::Action(*exit)}));
}

// The colour of the middle of an item's glyph, or none (black, clear).
QRgb GlyphCentre(const TMenuItem* item) {
    const QIcon icon = FormsNative::Action(*item)->icon();
    // The 0 returned here cannot be mistaken for a painted black, since an opaque pixel has its
    // alpha bits set.
    if (icon.isNull()) return 0;
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

TEST(Menus, ItemsShowTheirGlyphsFromTheMenusImages) {
    MenuForm m;
    auto* images = new TImageList(&m.form);
    TBitmap strip;
    // Two glyphs of 16 by 16 side by side: red becomes index 0 and blue index 1. White is the mask
    // colour and occurs in neither, so both centres stay opaque.
    strip.SetSize(32, 16);
    strip.Canvas()->Brush->Color = clRed;
    strip.Canvas()->FillRect(Rect(0, 0, 16, 16));
    strip.Canvas()->Brush->Color = clBlue;
    strip.Canvas()->FillRect(Rect(16, 0, 32, 16));
    images->AddMasked(strip, clWhite);
    const QRgb red = ToQColor(clRed).rgb(), blue = ToQColor(clBlue).rgb();

    // The index is set before there is a list, so SetImages has to refresh items that are already
    // in the menu.
    m.open->SetImageIndex(1);
    EXPECT_EQ(GlyphCentre(m.open), 0u) << "no images yet";
    m.menu->SetImages(images);
    EXPECT_EQ(GlyphCentre(m.open), blue);
    EXPECT_EQ(GlyphCentre(m.file), 0u) << "an item without an index shows none";

    // an item added later, and one that follows its action's glyph
    auto* save = new TMenuItem(&m.form);
    auto* action = new TAction(&m.form);
    action->SetImageIndex(0);
    // The action is linked while the item is still outside the menu; its glyph has to appear once
    // Add brings the item within reach of the images.
    save->SetAction(action);
    m.file->Add(save);
    EXPECT_EQ(GlyphCentre(save), red);
    action->SetImageIndex(1);
    EXPECT_EQ(GlyphCentre(save), blue);
    action->SetImageIndex(5);
    EXPECT_EQ(GlyphCentre(save), 0u) << "an index beyond the list shows none";

    // Remove detaches the item without freeing it, so it can be added again below.
    m.file->Remove(m.open);
    EXPECT_EQ(GlyphCentre(m.open), 0u) << "out of the menu, out of its images";
    m.file->Add(m.open);
    m.menu->SetImages(nullptr);
    EXPECT_EQ(GlyphCentre(m.open), 0u);
}

TEST(Menus, ImagesThatGoLeaveTheItemsWithoutGlyphs) {
    MenuForm m;
    auto* images = new TImageList(&m.form);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    images->AddMasked(glyph, clWhite);
    m.menu->SetImages(images);
    // The list goes while the menu still uses it. The index set next must find no list, though 0
    // was a valid index while the list lived.
    Free(images);
    m.open->SetImageIndex(0);
    EXPECT_EQ(GlyphCentre(m.open), 0u);
}

}  // namespace
