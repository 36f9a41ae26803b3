// The masked drop: the Earth from space as background, a plane's silhouette
// and the same plane in two colourings.
#include <cmath>

#include "picgen/Colour.h"
#include "picgen/Dither.h"
#include "picgen/Noise.h"
#include "picgen/PictureSet.h"
#include "picgen/TopPlane.h"

namespace {

constexpr int kWidth = 240, kHeight = 180;
constexpr int kSprite = 61;
// Only the top-left 195 x 146 pixels are shown, so the globe sits in that part.
constexpr double kGlobeX = 97, kGlobeY = 73, kGlobeRadius = 60;

const TopLivery kGreenPlane = {
    kLime, kGreen, kLime, kGreen,
    kGreen, kOlive, kLime, kOlive,
    kTeal, kAqua,
    kSilver, kYellow,
};

const TopLivery kBluePlane = {
    kAqua, kTeal, kAqua, kTeal,
    kSilver, kGrey, kWhite, kGrey,
    kBlue, kAqua,
    kGrey, kAqua,
};

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

Raster Earth() {
    ColourField field(kWidth, kHeight);
    Noise stars(3);
    const Rgb deep{0, 0, 96}, glow{0, 150, 170};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double dx = x + 0.5 - kGlobeX, dy = y + 0.5 - kGlobeY;
            double r = std::sqrt(dx * dx + dy * dy) / kGlobeRadius;
            // The ground: dark blue space brightening to cyan around the globe.
            Rgb c = Mix(glow, deep, Clamp01((r - 1) / 0.9));
            if (r < 1) {
                double nz = std::sqrt(1 - r * r);
                double nx = dx / kGlobeRadius, ny = dy / kGlobeRadius;
                // Texture coordinates on the sphere, so continents bend round it.
                double u = std::atan2(nx, nz) * 1.6, v = std::asin(ny) * 1.6;
                double land = FractalNoise(u * 2.2 + 5, v * 2.2 + 3, 5, 21);
                double cloud = FractalNoise(u * 3.0 + 1, v * 5.0 + 7, 4, 22);
                Rgb surface = land > 0.55 ? Mix(Rgb{40, 150, 40}, Rgb{150, 140, 50}, Clamp01((land - 0.62) * 6))
                                          : Mix(Rgb{0, 30, 170}, Rgb{20, 80, 240}, Clamp01(land * 1.8));
                if (std::fabs(ny) > 0.86) surface = {240, 240, 240};  // polar caps
                surface = Mix(surface, Rgb{255, 255, 255}, Clamp01((cloud - 0.56) * 4));
                double light = Clamp01(0.15 + 1.1 * (-0.55 * nx - 0.35 * ny + 0.75 * nz));
                c = Scale(surface, light);
                c = Mix(c, Rgb{90, 200, 255}, 0.5 * std::pow(1 - nz, 3));  // atmosphere at the limb
            }
            field.At(x, y) = c;
        }
    Raster earth = Quantize(field, StandardPalette(), DitherKind::Ordered, 90);
    for (int i = 0; i < 70; ++i) {
        int x = stars.Below(kWidth), y = stars.Below(kHeight);
        double dx = x - kGlobeX, dy = y - kGlobeY;
        if (dx * dx + dy * dy > (kGlobeRadius + 14) * (kGlobeRadius + 14))
            earth.Set(x, y, stars.Below(3) == 0 ? kWhite : kSilver);
    }
    return earth;
}

}  // namespace

PictureSet StencilDropPictures() {
    Raster green = DrawTopPlane(kSprite, kGreenPlane, StandardPalette());
    Raster blue = DrawTopPlane(kSprite, kBluePlane, StandardPalette());
    return {
        BitmapFile("Earth.bmp", Earth(), 4),
        BitmapFile("Mask.bmp", SilhouetteMask(green), 1),
        BitmapFile("PlaneGreen.bmp", green, 4),
        BitmapFile("PlaneBlue.bmp", blue, 4),
    };
}
