/*
 * Draws the plane in two steps: its shapes are filled into a raster whose pixels are part numbers,
 * not colours, and InkParts then turns that raster into the picture using one ink per part. The
 * shapes depend on size alone and the livery enters only with the inks.
 */
#include "picgen/TopPlane.h"

#include "picgen/Cartoon.h"

namespace {

enum Part : uint8_t { kEmpty, kTailplane, kWing, kFuselage, kFin, kCanopy, kSpinner, kBlade, kParts };

// The corner coordinates below are given on a 61 x 61 grid and scaled from there; a size of 61
// leaves them as they stand.
constexpr double kLayoutSize = 61;

}  // namespace

Raster DrawTopPlane(int size, const TopLivery& l, const std::vector<TRGBQuad>& palette) {
    double s = size / kLayoutSize;
    auto polygon = [s](std::vector<Point> corners) {
        for (Point& p : corners) p = {p.x * s, p.y * s};
        return corners;
    };

    Raster parts(size, size, palette);
    // Later fills overwrite earlier ones, so the order is the stacking: the fuselage covers the
    // wing roots, and the canopy lies on the fuselage.
    parts.FillPolygon(polygon({{6, 19}, {11, 19}, {16, 28}, {16, 33}, {11, 42}, {6, 42}, {8, 33}, {8, 28}}), kTailplane);
    parts.FillPolygon(polygon({{24, 2}, {31, 2}, {40, 25}, {40, 36}, {31, 59}, {24, 59}, {27, 36}, {27, 25}}), kWing);
    parts.FillPolygon(polygon({{5, 28.5}, {20, 27}, {36, 26}, {48, 26.5}, {54, 28}, {55, 30.5},
                               {54, 33}, {48, 34.5}, {36, 35}, {20, 34}, {5, 32.5}}),
                      kFuselage);
    parts.FillPolygon(polygon({{4, 29.5}, {15, 29.5}, {15, 31.5}, {4, 31.5}}), kFin);
    parts.FillEllipse(40 * s, 30.5 * s, 5.5 * s, 3 * s, kCanopy);
    parts.FillEllipse(56 * s, 30.5 * s, 2.5 * s, 2.5 * s, kSpinner);
    parts.FillEllipse(57.5 * s, 30.5 * s, 1.4 * s, 12 * s, kBlade);

    // Indexed by Part, so a new part needs a place before kParts and an ink here. The entry for
    // kEmpty keeps its default value.
    std::vector<PartInk> inks(kParts);
    inks[kTailplane] = {l.wing, l.wingShade, l.wingLight, l.wingLine, 1, true};
    inks[kWing] = {l.wing, l.wingShade, l.wingLight, l.wingLine, 2, true};
    inks[kFuselage] = {l.body, l.bodyShade, l.bodyLight, l.bodyLine, 1, true};
    inks[kFin] = {l.bodyLine, l.bodyLine, l.bodyLine, l.bodyLine, 0, false};
    inks[kCanopy] = {l.canopy, l.canopy, l.canopyLight, l.bodyLine, 0, true};
    inks[kSpinner] = {l.spinner, l.spinner, l.spinner, l.bodyLine, 0, true};
    inks[kBlade] = {l.propeller, l.propeller, l.propeller, l.propeller, 0, false};
    Raster plane(size, size, palette);
    InkParts(parts, inks, plane);
    return plane;
}
