// Panels: bevels, the border between them, the area aligned children fill.
#include <gtest/gtest.h>

#include "platform/forms/Panel.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

namespace {

// Checks a panel's frame by the place it leaves to an aligned child and by the colours it paints.
// The panel is 40 by 20 with a child set to fill its client area, so the child's bounds show the
// frame's total width. At repaints the panel before it reads a pixel, so tests can change
// properties and look straight away.
struct PanelOnForm {
    PanelOnForm() {
        form.SetClientSize(100, 60);
        form.SetColor(clBtnFace);
        panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(10, 5, 40, 20);
        child = new TImage(&form);
        child->SetParent(panel);
        child->SetAlign(alClient);
    }
    // The panel's own pixel, painted afresh.
    TColor At(int x, int y) {
        panel->PaintStale();
        // Four bytes a pixel with blue first, so red is p[2].
        const uint8_t* p = panel->SurfacePixels()->Row(y) + 4 * x;
        return RGB(p[2], p[1], p[0]);
    }
    TForm form{nullptr};
    TPanel* panel;
    TImage* child;
};

TEST(Panels, ARaisedOuterAndLoweredInnerBevelFrameTheAlignedChild) {
    PanelOnForm p;
    p.panel->SetBevelInner(bvLowered);
    // Two bevels one pixel wide take 2 from each side: 40 - 4 = 36 and 20 - 4 = 16.
    EXPECT_EQ(p.child->BoundsRect(), Bounds(2, 2, 36, 16));
    const TColor lit = ColorToRGB(clBtnHighlight), shaded = ColorToRGB(clBtnShadow), ground = ColorToRGB(clBtnFace);
    // The outer bevel is the ring at 0, 39 and 19, light at the top left; the inner one at 1, 38
    // and 18 has the colours swapped. The corners where the two colours meet, such as (39, 0) and
    // (0, 19), take the colour of the right and bottom edges.
    struct {
        int x, y;
        TColor expected;
    } cases[] = {
        {0, 0, lit},      {38, 0, lit},     {39, 0, shaded},  {0, 18, lit},     {0, 19, shaded},
        {39, 19, shaded}, {20, 19, shaded}, {39, 10, shaded}, {1, 1, shaded},   {37, 1, shaded},
        {38, 1, lit},     {1, 18, lit},     {38, 18, lit},    {20, 10, ground},
    };
    for (const auto& c : cases) EXPECT_EQ(p.At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Panels, TheBorderWidensTheFrameAndNoBevelsLeaveTheWholeClient) {
    PanelOnForm p;
    p.panel->SetBevelInner(bvRaised);
    p.panel->SetBevelWidth(2);
    p.panel->SetBorderWidth(3);
    // Bevel 2, border 3 and bevel 2 make 7 a side, which leaves 40 - 14 = 26 by 20 - 14 = 6.
    // Pixels 2 to 4 are border and 5 to 6 the inner bevel.
    EXPECT_EQ(p.child->BoundsRect(), Bounds(7, 7, 26, 6));
    EXPECT_EQ(p.At(2, 2), ColorToRGB(clBtnFace)) << "the border";
    EXPECT_EQ(p.At(5, 5), ColorToRGB(clBtnHighlight)) << "the inner bevel";
    p.panel->SetBevelOuter(bvNone);
    p.panel->SetBevelInner(bvNone);
    p.panel->SetBorderWidth(0);
    EXPECT_EQ(p.child->BoundsRect(), Bounds(0, 0, 40, 20));
}

TEST(Panels, AParentColouredPanelTakesItsParentsColourUntilGivenItsOwn) {
    PanelOnForm p;
    p.panel->SetBevelOuter(bvNone);
    p.child->SetVisible(false);
    p.form.SetColor(clYellow);
    p.panel->SetParentColor(true);
    EXPECT_EQ(p.At(20, 10), ColorToRGB(clYellow));
    // Setting a colour of its own also switches ParentColor off.
    p.panel->SetColor(clAqua);
    EXPECT_FALSE(p.panel->ParentColor());
    EXPECT_EQ(p.At(20, 10), ColorToRGB(clAqua));
}

}  // namespace
