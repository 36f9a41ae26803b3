// Tool bars: their controls' places, buttons bound to actions, glyphs from the bar's images.
#include <gtest/gtest.h>

#include "platform/forms/Actions.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/ToolBar.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

#include <QIcon>
#include <QPixmap>

namespace {

// Each test builds its own form, bar, image list and action, so `runs` starts at 0 and nothing
// carries over from one test to the next.
struct Bar {
    Bar() {
        form.SetClientSize(400, 60);
        bar = new TToolBar(&form);
        bar->SetParent(&form);
        bar->SetAlign(alTop);
        bar->SetButtonSize(28, 24);
        bar->SetIndent(5);
        images = new TImageList(&form);
        TBitmap glyph;
        glyph.SetSize(16, 16);
        // White ground with an 8 × 8 red square covering pixels 4 to 11 both ways. White is also
        // the mask colour given to AddMasked, so only the square should show.
        glyph.Canvas()->Brush->Color = clWhite;
        glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
        glyph.Canvas()->Brush->Color = clRed;
        glyph.Canvas()->FillRect(Rect(4, 4, 12, 12));
        images->AddMasked(glyph, clWhite);
        bar->SetImages(images);
        open = new TAction(&form);
        open->SetHint("Open|Open a file");
        open->SetImageIndex(0);
        // The handler captures this Bar by address, so a Bar has to stay where it was built while
        // the action can still run.
        open->OnExecute = [this](TObject*) { ++runs; };
    }
    TToolButton* Add(TToolButtonStyle style, int width = 0) {
        auto* button = new TToolButton(&form);
        button->SetParent(bar);
        button->SetStyle(style);
        // A width of 0 leaves the style's own width in place, which is how the separators come out
        // 8 wide in the test below.
        if (width) button->SetWidth(width);
        return button;
    }
    // Paints first, so that the pixel read reflects state set since the last paint. A pixel takes
    // four bytes in the order blue, green, red, hence the reversed indices.
    TColor At(int x, int y) {
        bar->PaintStale();
        const uint8_t* p = bar->SurfacePixels()->Row(y) + 4 * x;
        return RGB(p[2], p[1], p[0]);
    }
    TForm form{nullptr};
    TToolBar* bar;
    TImageList* images;
    TAction* open;
    int runs = 0;
};

TEST(ToolBars, ControlsFollowEachOtherFromTheIndentButtonsAtTheButtonSize) {
    Bar b;
    TToolButton* first = b.Add(tbsButton);
    TToolButton* separator = b.Add(tbsSeparator);
    TToolButton* second = b.Add(tbsButton);
    auto* player = new TPanel(&b.form);
    // The position 0, 0 is given up once the bar lays the panel out; only the size is expected to
    // survive.
    player->SetBounds(0, 0, 197, 24);
    player->SetParent(b.bar);
    TToolButton* last = b.Add(tbsSeparator);
    // Each left edge is the previous one plus the previous width: 5 + 28 = 33, + 8 = 41, + 28 =
    // 69, + 197 = 266.
    EXPECT_EQ(first->BoundsRect(), Bounds(5, 2, 28, 24));
    EXPECT_EQ(separator->BoundsRect(), Bounds(33, 2, 8, 24));
    EXPECT_EQ(second->BoundsRect(), Bounds(41, 2, 28, 24));
    EXPECT_EQ(player->BoundsRect(), Bounds(69, 2, 197, 24));
    EXPECT_EQ(last->BoundsRect(), Bounds(266, 2, 8, 24));
    Free(second);  // the rest close up
    // The panel moves left by the freed button's width: 69 - 28 = 41.
    EXPECT_EQ(player->BoundsRect(), Bounds(41, 2, 197, 24));
}

TEST(ToolBars, AButtonShowsItsActionsGlyphHintAndStateAndRunsIt) {
    Bar b;
    TToolButton* button = b.Add(tbsButton);
    button->SetAction(b.open);
    EXPECT_EQ(button->Hint, "Open|Open a file");
    EXPECT_EQ(button->ImageIndex, 0);
    // the glyph centred, its white left out
    const TColor ground = b.At(5 + 1, 2 + 1);
    // A 16 × 16 glyph centred in the 28 × 24 button starts 6 right and 4 down, so (14, 12) is
    // glyph pixel (8, 8), inside the red square, and (7, 5) below is glyph pixel (1, 1), which is
    // masked.
    EXPECT_EQ(b.At(5 + 14, 2 + 12), ColorToRGB(clRed));
    EXPECT_EQ(b.At(5 + 7, 2 + 5), ground);
    button->Click();
    EXPECT_EQ(b.runs, 1);

    b.open->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(b.At(5 + 14, 2 + 12), ground);
    button->Click();
    EXPECT_EQ(b.runs, 1);
    Free(b.open);
    // The button must drop its pointer when the action goes first, or it would keep a dangling
    // one.
    EXPECT_EQ(button->Action(), nullptr);
}

TEST(ImageLists, AGlyphOfAnotherSizeIsRefused) {
    TImageList images(nullptr);
    // 32 × 32 and 16 × 15 have the wrong height; 40 × 16 and 8 × 16 have the right height but a
    // width that is no multiple of 16.
    for (const auto& [width, height] : {std::pair{32, 32}, {40, 16}, {8, 16}, {16, 15}}) {
        TBitmap wrong;
        wrong.SetSize(width, height);
        EXPECT_THROW(images.AddMasked(wrong, clWhite), EInvalidGraphic) << width << " × " << height;
    }
    EXPECT_EQ(images.Count(), 0);
}

// Three glyphs side by side: white ground, a square of the glyph's own colour.
TEST(ImageLists, AStripBecomesOneGlyphPerWidthInOrder) {
    TImageList images(nullptr);
    TBitmap first;
    // A glyph already at index 0 shows that the strip's result is the index of its first glyph, 1,
    // and that the rest follow at 2 and 3.
    first.SetSize(16, 16);
    images.AddMasked(first, clWhite);
    const TColor colours[] = {clRed, clLime, clBlue};
    TBitmap strip;
    strip.SetSize(48, 16);
    strip.Canvas()->Brush->Color = clWhite;
    strip.Canvas()->FillRect(Rect(0, 0, 48, 16));
    for (int i = 0; i < 3; ++i) {
        strip.Canvas()->Brush->Color = colours[i];
        strip.Canvas()->FillRect(Rect(16 * i + 4, 4, 16 * i + 12, 12));
    }
    EXPECT_EQ(images.AddMasked(strip, clWhite), 1);
    ASSERT_EQ(images.Count(), 4);
    for (int i = 0; i < 3; ++i) {
        TBitmap target;
        target.SetSize(16, 16);
        target.Canvas()->Brush->Color = clBlack;
        target.Canvas()->FillRect(Rect(0, 0, 16, 16));
        images.Draw(*target.Canvas(), 0, 0, 1 + i);
        EXPECT_EQ(target.Canvas()->Pixel(8, 8), ColorToRGB(colours[i])) << i;
        EXPECT_EQ(target.Canvas()->Pixel(1, 1), ColorToRGB(clBlack)) << i;  // the white left out
        const QImage icon = FormsNative::Icon(images, 1 + i).pixmap(16, 16).toImage();
        EXPECT_EQ(QColor(icon.pixel(8, 8)), ToQColor(colours[i])) << i;
        EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 255) << i;
        EXPECT_EQ(qAlpha(icon.pixel(1, 1)), 0) << i;
    }
    // Four glyphs make 0 to 3 the valid indices, so these are the nearest ones outside at either
    // end.
    EXPECT_TRUE(FormsNative::Icon(images, 4).isNull());
    EXPECT_TRUE(FormsNative::Icon(images, -1).isNull());
}

}  // namespace
