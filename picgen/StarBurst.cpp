// The star generator's window icon: a burst of rays on a round night sky.
#include <cmath>

#include "picgen/Colour.h"
#include "picgen/PictureSet.h"

namespace {

constexpr int kSize = 32;
constexpr double kCentre = 15.5, kRadius = 15.5;
constexpr int kRays = 12;

void Burst(Raster& icon, Raster& transparent) {
    icon.Fill(kBlack);
    transparent.Fill(1);
    icon.FillEllipse(kCentre, kCentre, kRadius, kRadius, kNavy);
    transparent.FillEllipse(kCentre, kCentre, kRadius, kRadius, 0);
    // Long rays in white and short ones in aqua between them, as the stars fly.
    for (int i = 0; i < kRays; ++i) {
        const double angle = 2 * M_PI * i / kRays;
        const double reach = (i % 2 == 0) ? 13.5 : 9.0;
        const int x1 = int(std::lround(kCentre + reach * std::sin(angle)));
        const int y1 = int(std::lround(kCentre + reach * std::cos(angle)));
        icon.Line(16, 16, x1, y1, i % 2 == 0 ? kWhite : kAqua);
        icon.FillEllipse(x1, y1, 1.2, 1.2, kWhite);
    }
    icon.FillEllipse(kCentre, kCentre, 3.2, 3.2, kYellow);
    icon.FillEllipse(kCentre, kCentre, 1.6, 1.6, kWhite);
}

}  // namespace

PictureSet StarBurstPictures() {
    Raster icon(kSize, kSize, StandardPalette());
    Raster transparent(kSize, kSize, BlackWhitePalette());
    Burst(icon, transparent);
    return {IconFile("Icon.ico", icon, transparent)};
}
