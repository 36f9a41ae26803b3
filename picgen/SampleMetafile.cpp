// The sample metafile MdiGallery opens: a small landscape drawn as a drawing
// program writes one, in twips (1440 to an inch), 320 × 216 pixels on the
// screen.
#include "picgen/PictureSet.h"
#include "picgen/WmfWriter.h"
#include "platform/graphics/WmfRecords.h"

namespace {

constexpr int kTwipsPerInch = 1440;
// At 96 pixels to the inch a pixel is 15 twips, so 4800 × 3240 twips come to 320 × 216 pixels.
constexpr int kWidth = 4800, kHeight = 3240;

// A small flag as a bitmap: red and white stripes.
Dib Flag() {
    // Colours are given blue first, so the second entry is the red; odd rows take it and even rows
    // stay white.
    Raster flag(8, 6, {{255, 255, 255, 0}, {40, 40, 220, 0}});
    for (int y = 0; y < 6; ++y) flag.FillRect(0, y, 8, y + 1, uint8_t(y % 2));
    return flag.ToDib(4);
}

}  // namespace

std::vector<uint8_t> SampleMetafile() {
    WmfWriter w(Rect(0, 0, kWidth, kHeight), kTwipsPerInch);
    w.SetWindowOrg(0, 0);
    w.SetWindowExt(kWidth, kHeight);
    w.SetBkMode(false);
    // A pen that draws nothing keeps the sky, sun and hills free of outlines; it stays selected
    // until outline replaces it.
    const int noPen = w.CreatePen(psClear, 0, RGB(0, 0, 0));
    w.SelectObject(noPen);

    const int sky = w.CreateBrush(bsSolid, RGB(150, 200, 245));
    w.SelectObject(sky);
    w.Rectangle(0, 0, kWidth, 2400);
    const int sun = w.CreateBrush(bsSolid, RGB(255, 215, 40));
    w.SelectObject(sun);
    w.Ellipse(3700, 300, 4400, 1000);

    const int grass = w.CreateBrush(bsSolid, RGB(70, 160, 60));
    w.SelectObject(grass);
    // Painted over the sky, whose rectangle ends at 2400, the lowest point of this horizon, so no
    // gap opens between the two.
    w.Polygon({{0, 2400}, {900, 1500}, {1900, 2100}, {3000, 1300}, {4800, 2200}, {4800, 3240}, {0, 3240}});

    // One pixel wide at 96 to the inch; it outlines the house, trunk and leaves until path is
    // selected.
    const int outline = w.CreatePen(psSolid, 15, RGB(60, 40, 20));
    w.SelectObject(outline);
    const int wall = w.CreateBrush(bsSolid, RGB(230, 200, 150));
    w.SelectObject(wall);
    w.Rectangle(1200, 2000, 2200, 2800);
    const int roof = w.CreateBrush(bsSolid, RGB(170, 50, 40));
    w.SelectObject(roof);
    w.Polygon({{1100, 2000}, {1700, 1550}, {2300, 2000}});
    const int glass = w.CreateBrush(bsSolid, RGB(120, 170, 230));
    w.SelectObject(glass);
    w.Rectangle(1350, 2150, 1600, 2400);
    w.Rectangle(1800, 2150, 2050, 2400);
    // The 8 × 6 flag becomes 240 × 180 twips, which keeps its proportions. The pole is drawn
    // afterwards so that its line lies over the flag's left edge at x = 1700.
    w.StretchDib(Rect(1700, 1300, 1940, 1480), Flag());
    w.MoveTo(1700, 1550);
    w.LineTo(1700, 1300);

    const int trunk = w.CreateBrush(bsSolid, RGB(110, 70, 30));
    w.SelectObject(trunk);
    w.Rectangle(3350, 2300, 3480, 2900);
    // Drawn after the trunk so that the leaves cover its upper end.
    const int leaves = w.CreateBrush(bsSolid, RGB(40, 120, 50));
    w.SelectObject(leaves);
    w.Ellipse(3050, 1700, 3780, 2450);

    const int path = w.CreatePen(psSolid, 30, RGB(200, 180, 120));
    w.SelectObject(path);
    w.Polyline({{1700, 2800}, {1900, 2950}, {1600, 3100}, {1800, 3240}});

    const int title = w.CreateFont({-240, 700, false, false, false, 204, "Arial"});
    w.SelectObject(title);
    w.SetTextColor(RGB(20, 40, 110));
    w.SetTextAlign(kWmfAlignCenter);
    w.TextOut(kWidth / 2, 120, "Пейзаж");

    for (const int object : {title, path, leaves, trunk, glass, roof, wall, outline, grass, sun, sky}) w.DeleteObject(object);
    w.SelectObject(noPen);
    return w.Bytes();
}

PictureSet SampleMetafilePictures() { return {{"Sample.wmf", SampleMetafile()}}; }
