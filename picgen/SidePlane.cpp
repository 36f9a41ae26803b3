/*
 * Draws the aeroplane in two passes. The first fills the shapes into a raster whose values are
 * part numbers, not colours, each shape overwriting those behind it. The second hands that raster
 * to InkParts with one set of inks per part to produce the picture. The livery enters only in the
 * second pass, so it cannot move a shape.
 */
#include "picgen/SidePlane.h"

#include "picgen/Cartoon.h"

namespace {

// Part numbers, back to front.
enum Part : uint8_t { kEmpty, kFarStabiliser, kFin, kFuselage, kCanopy, kStrut, kWheel, kWing, kSpinner, kBlade, kParts };

constexpr double kLayoutSize = 61;

}  // namespace

Raster DrawSidePlane(int size, Propeller propeller, const PlaneLivery& l, const std::vector<TRGBQuad>& palette) {
    // Size 61 gives a scale of 1; every coordinate and radius below is multiplied by it.
    double s = size / kLayoutSize;
    auto at = [s](double x, double y) { return Point{x * s, y * s}; };
    auto polygon = [&](std::vector<Point> corners) {
        for (Point& p : corners) p = at(p.x, p.y);
        return corners;
    };

    Raster parts(size, size, palette);
    parts.FillPolygon(polygon({{2, 28}, {15, 28}, {15, 31}, {4, 32}}), kFarStabiliser);
    parts.FillPolygon(polygon({{3, 12}, {9, 12}, {19, 26}, {5, 28}}), kFin);
    parts.FillPolygon(polygon({{5, 24}, {22, 25.5}, {30, 24}, {45, 24}, {51, 26}, {53, 30.5},
                               {51, 35}, {45, 37}, {28, 37}, {18, 34.5}, {6, 31}}),
                      kFuselage);
    parts.FillEllipse(34 * s, 25 * s, 6.5 * s, 4.5 * s, kCanopy);
    parts.FillPolygon(polygon({{34, 36}, {36, 36}, {38, 44}, {36, 44}}), kStrut);
    parts.FillEllipse(37 * s, 44.5 * s, 3.1 * s, 3.1 * s, kWheel);
    parts.FillPolygon(polygon({{22, 33}, {41, 31}, {47, 33.5}, {44, 37}, {26, 38.5}, {21, 36}}), kWing);
    parts.FillEllipse(53.5 * s, 30.5 * s, 3 * s, 3.5 * s, kSpinner);
    // The propeller changes only the blade: half spans of 17 and 7 make it 34 or 14 pixels tall at
    // size 61.
    double halfSpan = propeller == Propeller::Long ? 17 : 7;
    parts.FillEllipse(55.8 * s, 30.5 * s, 1.5 * s, halfSpan * s, kBlade);

    // Rims thin out with the picture, so a small icon keeps its colours.
    int rim = size >= kLayoutSize ? 1 : 0;
    // Indexed by part number, so kParts must stay last in Part; the kEmpty entry keeps its
    // defaults.
    std::vector<PartInk> inks(kParts);
    inks[kFarStabiliser] = {l.wingShade, l.wingShade, l.wingShade, l.wingLine, 0, true};
    inks[kFin] = {l.wing, l.wingShade, l.wingLight, l.wingLine, rim, true};
    // The fuselage's rim value is double the others': 2 from size 61 up, 0 below.
    inks[kFuselage] = {l.body, l.bodyShade, l.bodyLight, l.bodyLine, 2 * rim, true};
    inks[kCanopy] = {l.canopy, l.canopy, l.canopyLight, l.canopyLine, 0, true};
    inks[kStrut] = {l.wheelHub, l.wheelHub, l.wheelHub, l.wheelHub, 0, false};
    inks[kWheel] = {l.wheel, l.wheel, l.wheelHub, l.wheel, 0, true};
    inks[kWing] = {l.wing, l.wingShade, l.wingLight, l.wingLine, rim, true};
    inks[kSpinner] = {l.spinner, l.bodyShade, l.spinner, l.bodyLine, rim, true};
    inks[kBlade] = {l.propeller, l.propeller, l.propeller, l.propeller, 0, false};
    Raster plane(size, size, palette);
    InkParts(parts, inks, plane);
    return plane;
}
