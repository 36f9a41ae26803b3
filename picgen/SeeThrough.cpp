// The transparent bitmap: a cloudscape to draw over, and a night skyline on
// pure black whose darkest window panes are near black but not black.
#include <vector>

#include "picgen/Colour.h"
#include "picgen/Dither.h"
#include "picgen/Noise.h"
#include "picgen/PictureSet.h"
#include "picgen/SkyPainter.h"

namespace {

constexpr int kCloudsWidth = 449, kCloudsHeight = 205;
constexpr int kSkylineWidth = 200, kSkylineHeight = 120;

Raster Clouds() {
    const SkyLook look = {{20, 70, 170}, {150, 196, 236}, {255, 255, 250}, {128, 142, 176}};
    const std::vector<Cloud> clouds = {
        {-30, 60, 150, 50, 31}, {150, 44, 110, 36, 32}, {300, 80, 170, 60, 33},
        {40, 150, 180, 58, 34}, {250, 175, 150, 50, 35}, {410, 190, 90, 40, 36},
    };
    ColourField field(kCloudsWidth, kCloudsHeight);
    PaintSky(field, look, clouds);
    // The palette comes from the same look that painted the field, so a change to look reaches
    // both.
    return Quantize(field, SkyPalette(look), DitherKind::Diffusion);
}

// Skyline palette: the transparent black, the two near-blacks, then the city.
enum SkylineColour : uint8_t { kClear, kPaneDark, kPaneDarker, kWallA, kWallB, kWallC, kEdge, kLit, kLitWarm, kBeacon };

// Entries follow SkylineColour one for one, so a colour added to either needs the same place in
// the other. The two pane colours must stay different from the first entry, or the panes would
// turn see-through.
std::vector<TRGBQuad> SkylinePalette() {
    return {
        Quad({0, 0, 0}),    Quad({1, 1, 1}),     Quad({2, 2, 3}),     Quad({46, 52, 74}),   Quad({62, 58, 82}),
        Quad({36, 44, 58}), Quad({92, 98, 124}), Quad({255, 222, 120}), Quad({250, 178, 90}), Quad({255, 40, 40}),
    };
}

struct Tower {
    int left, width, height;
    uint8_t wall;
    enum Roof { kFlat, kSpire, kStepped, kDome } roof;
};

// Sets panes of 2 × 3 pixels every 4 across and 5 down, clear of the lit corner and the seam. For
// left 4 and width 22, x runs 6, 10, 14, 18, 22; the last pane ends at 23, before the seam at 25.
void Windows(Raster& city, const Tower& t, int top, Noise& lights) {
    for (int y = top + 4; y < kSkylineHeight - 3; y += 5)
        for (int x = t.left + 2; x + 2 < t.left + t.width - 1; x += 4) {
            int roll = lights.Below(10);
            // Of the ten rolls, 0 to 3 give kLit, 4 kLitWarm, 5 to 7 kPaneDarker, and 8 and 9
            // kPaneDark.
            uint8_t pane = roll < 4 ? kLit : roll < 5 ? kLitWarm : roll < 8 ? kPaneDarker : kPaneDark;
            city.FillRect(x, y, x + 2, y + 3, pane);
        }
}

Raster Skyline() {
    Raster city(kSkylineWidth, kSkylineHeight, SkylinePalette(), kClear);
    const std::vector<Tower> towers = {
        {4, 22, 58, kWallA, Tower::kFlat},    {22, 18, 84, kWallB, Tower::kSpire},
        {38, 26, 46, kWallC, Tower::kStepped}, {62, 20, 90, kWallA, Tower::kSpire},
        {80, 30, 70, kWallB, Tower::kDome},   {108, 16, 52, kWallC, Tower::kFlat},
        {122, 24, 90, kWallA, Tower::kStepped}, {144, 20, 62, kWallB, Tower::kFlat},
        {162, 16, 78, kWallC, Tower::kSpire}, {176, 22, 40, kWallA, Tower::kFlat},
    };
    // One generator serves all the towers, so resizing or reordering one can change the windows of
    // those after it.
    Noise lights(41);
    // Later towers cover earlier ones: the second starts at 22 while the first reaches to 25.
    for (const Tower& t : towers) {
        int top = kSkylineHeight - t.height;
        city.FillRect(t.left, top, t.left + t.width, kSkylineHeight, t.wall);
        city.FillRect(t.left, top, t.left + 1, kSkylineHeight, kEdge);  // lit corner
        // A near-black seam between neighbours, under the roof line: opaque, though hardly visible.
        city.FillRect(t.left + t.width - 1, top + 1, t.left + t.width, kSkylineHeight, kPaneDark);
        int mid = t.left + t.width / 2;
        switch (t.roof) {
            case Tower::kFlat:
                city.FillRect(t.left + 2, top - 3, t.left + 6, top, t.wall);
                break;
            case Tower::kSpire:
                // The half puts the tip over the centre of column mid, where the mast stands. The
                // tallest spire tower, 90 high, has its top at 30 and its beacon at row 7, still
                // inside the picture.
                city.FillPolygon({{t.left + 2.0, double(top)}, {mid + 0.5, top - 14.0}, {t.left + t.width - 2.0, double(top)}}, t.wall);
                city.Line(mid, top - 22, mid, top - 14, kEdge);
                city.Set(mid, top - 23, kBeacon);
                break;
            case Tower::kStepped:
                city.FillRect(t.left + 3, top - 6, t.left + t.width - 3, top, t.wall);
                city.FillRect(t.left + 7, top - 11, t.left + t.width - 7, top - 6, t.wall);
                break;
            case Tower::kDome:
                // The lower half merges into the wall of the same colour. It would cover the upper
                // windows, so they are drawn after the roof.
                city.FillEllipse(mid + 0.5, top + 0.5, t.width / 2.0 - 3, 9, t.wall);
                city.Line(mid, top - 14, mid, top - 9, kEdge);
                break;
        }
        Windows(city, t, top, lights);
    }
    return city;
}

}  // namespace

// At 24 bits the skyline stores its near-blacks as colours, not as palette indices.
PictureSet SeeThroughPictures() {
    return {
        BitmapFile("Clouds.bmp", Clouds(), 8),
        BitmapFile("Skyline.bmp", Skyline(), 24),
    };
}
