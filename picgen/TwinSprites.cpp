// The twin sprites: a scrolling sky, a sheet of two planes in two propeller
// frames with their masks, and the window icon.
#include "picgen/Colour.h"
#include "picgen/Dither.h"
#include "picgen/PictureSet.h"
#include "picgen/SidePlane.h"
#include "picgen/SkyPainter.h"

namespace {

// The picture is 105 columns wider than the stretch after which it wraps.
constexpr int kSkyWidth = 560, kSkyHeight = 320;
constexpr int kViewWidth = 455;  // the sky wraps after this many columns
constexpr int kCell = 61;

const PlaneLivery kFirstPlane = {
    kFuchsia, kPurple, kWhite, kPurple,
    kYellow, kOlive, kWhite, kOlive,
    kAqua, kWhite, kTeal,
    kSilver, kYellow,
    kGrey, kSilver,
};

const PlaneLivery kSecondPlane = {
    kOlive, kGrey, kYellow, kGrey,
    kSilver, kGrey, kWhite, kGrey,
    kTeal, kAqua, kNavy,
    kRed, kRed,
    kGrey, kSilver,
};

Raster Sky() {
    const SkyLook look = {{34, 86, 184}, {176, 212, 244}, {255, 255, 255}, {146, 164, 196}};
    std::vector<Cloud> clouds = {
        {20, 70, 120, 44, 11},  {190, 48, 80, 30, 12},  {300, 120, 140, 52, 13},
        {40, 190, 96, 36, 14},  {230, 236, 110, 40, 15}, {400, 200, 90, 34, 16},
    };
    // Clouds that cross the wrap column appear again at the left, so the view tiles.
    size_t painted = clouds.size();
    // The count is taken beforehand, so copies are not copied again, and indexing stays valid when
    // push_back moves the vector. The cloud's height is added because puffs bulge past its right
    // end: 300 + 140 + 52 = 492 is beyond 455, so a copy starts at -155.
    for (size_t i = 0; i < painted; ++i)
        if (clouds[i].left + clouds[i].width + clouds[i].height > kViewWidth) {
            Cloud wrapped = clouds[i];
            wrapped.left -= kViewWidth;
            clouds.push_back(wrapped);
        }
    ColourField field(kSkyWidth, kSkyHeight);
    PaintSky(field, look, clouds);
    // The palette must come from the look that was painted, or the dithering would have to mix
    // unrelated colours.
    return Quantize(field, SkyPalette(look), DitherKind::Diffusion);
}

Raster SpriteSheet() {
    // Six cells in a row: the first plane in both frames, the second plane in both frames, then
    // the two masks.
    Raster sheet(6 * kCell, kCell, StandardPalette(), kBlack);
    const Propeller frames[] = {Propeller::Long, Propeller::Short};
    for (int f = 0; f < 2; ++f) {
        sheet.Stamp(DrawSidePlane(kCell, frames[f], kFirstPlane, StandardPalette()), f * kCell, 0);
        sheet.Stamp(DrawSidePlane(kCell, frames[f], kSecondPlane, StandardPalette()), (2 + f) * kCell, 0);
        // The mask is taken from the first plane but serves the second as well, so both liveries
        // must cover the same pixels in a given frame.
        Raster mask = SilhouetteMask(DrawSidePlane(kCell, frames[f], kFirstPlane, StandardPalette()));
        // The mask's 0 and 1 are translated, since the sheet has the sixteen-colour palette.
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) sheet.Set((4 + f) * kCell + x, y, mask.At(x, y) ? kWhite : kBlack);
    }
    return sheet;
}

}  // namespace

PictureSet TwinSpritesPictures() {
    // Drawn anew at 32 pixels instead of shrinking a sheet cell.
    Raster icon = DrawSidePlane(32, Propeller::Long, kFirstPlane, StandardPalette());
    return {
        BitmapFile("Sky.bmp", Sky(), 8),
        BitmapFile("Sprites.bmp", SpriteSheet(), 4),
        IconFile("Icon.ico", icon, SilhouetteMask(icon)),
    };
}
