/*
 * Paints a sky into a colour field and builds the palette for that picture. PaintSky first lays
 * the gradient, then takes the clouds in list order: HeapOf turns each into puffs, two scratch
 * arrays hold its relief and its rim, and a second pass lights the relief and blends it over the
 * field. SkyPalette mixes its entries from the same SkyLook colours, so the two match only when
 * given the same look. All randomness comes from a cloud's seed.
 */
#include "picgen/SkyPainter.h"

#include <algorithm>
#include <cmath>

#include "picgen/Noise.h"

namespace {

// The palette holds 96 + 16 * 10 = 256 entries, just what an 8-bit picture can index; raising one
// of these counts means lowering another.
constexpr int kGradientEntries = 96;
constexpr int kCloudShades = 16;
constexpr int kCloudStrengths = 10;
constexpr double kCloudAltitude = 0.45;  // where in the gradient the clouds mostly sit
constexpr double kBillowSharpness = 14;

struct Puff {
    double x, y, r;
};

// The edges may also fall: with edges 72 and 34, v = 53 gives t = 0.5 and the curve runs from 1 at
// 34 down to 0 at 72.
double SmoothStep(double edge0, double edge1, double v) {
    double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The exponent holds the zenith colour longer: halfway down, t = 0.5 becomes about 0.41. The ends
// stay at 0 and 1.
Rgb SkyAt(const SkyLook& look, double t) { return Mix(look.zenith, look.horizon, std::pow(t, 1.3)); }

std::vector<Puff> HeapOf(const Cloud& c) {
    Noise noise(c.seed);
    std::vector<Puff> puffs;
    // Puffs stand closer than their own size so that they overlap. A cloud 120 wide and 44 high
    // gets 120 / 17.6 = 6.8, cut to 6, and then 3 more in the crown.
    int count = std::max(3, static_cast<int>(c.width / (c.height * 0.4)));
    for (int i = 0; i < count; ++i) {
        double t = (i + 0.5) / count;
        // Near 0 at both ends and 1 in the middle, so the heap is tallest at its centre.
        double dome = std::sqrt(std::sin(t * M_PI));
        double r = c.height * (0.42 + 0.38 * dome) * noise.Between(0.85, 1.15);
        double x = c.left + t * c.width + noise.Between(-0.3, 0.3) * r;
        // The centre lies less than one radius above the base, so the puff hangs below it;
        // flatBase in PaintSky cuts that part off.
        double y = c.base - r * 0.55 - c.height * dome * noise.Between(0.15, 0.35);
        puffs.push_back({x, y, r});
    }
    // A second, smaller layer of billows on top of the dome.
    int crown = std::max(1, count / 2);
    for (int i = 0; i < crown; ++i) {
        double t = noise.Between(0.25, 0.75);
        double r = c.height * noise.Between(0.22, 0.34);
        puffs.push_back({c.left + t * c.width, c.base - c.height + r * noise.Between(0.9, 1.3), r});
    }
    return puffs;
}

}  // namespace

void PaintSky(ColourField& field, const SkyLook& look, const std::vector<Cloud>& clouds) {
    int w = field.Width(), h = field.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) field.At(x, y) = SkyAt(look, double(y) / (h - 1));

    const double lx = -0.5, ly = -0.7, lz = 0.5;  // light from the upper left, towards the viewer
    for (const Cloud& cloud : clouds) {
        std::vector<Puff> puffs = HeapOf(cloud);
        // The heap as a height field: puffs melt into one another, and noise
        // relative to the cloud (so a copy shifted by the wrap width is identical)
        // frays the rim and raises small billows the light picks out.
        int x0 = static_cast<int>(std::floor(cloud.left - cloud.height)), y0 = static_cast<int>(std::floor(cloud.base - 1.8 * cloud.height));
        // The box leaves one cloud height free on either side for puffs that bulge past the ends,
        // and a few rows under the base for the frayed edge.
        int cw = static_cast<int>(cloud.width + 2 * cloud.height), ch = static_cast<int>(1.8 * cloud.height) + 6;
        std::vector<double> height(static_cast<size_t>(cw) * ch), rim(height.size());
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                double px = x0 + i + 0.5, py = y0 + j + 0.5;
                // Soft maximum of hemispheres: each puff stays a bulge of its own.
                // The round profile shapes the light; the flatter one fades the rim.
                double sum = 0, softSum = 0;
                for (const Puff& p : puffs) {
                    double d2 = ((px - p.x) * (px - p.x) + (py - p.y) * (py - p.y)) / (p.r * p.r);
                    // Outside the puff the root below would have a negative argument.
                    if (d2 >= 1) continue;
                    sum += std::exp(kBillowSharpness * std::sqrt(1 - d2) * p.r / cloud.height);
                    softSum += std::exp(kBillowSharpness * (1 - d2) * p.r / cloud.height);
                }
                // Each covering puff adds a term above 1, so a sum of 0 means no puff here and the
                // logarithm is skipped. A lone puff as large as the cloud's height gives exp(14)
                // at its centre, hence a height of 1.
                double heap = sum > 1 ? std::log(sum) / kBillowSharpness : 0;
                double softHeap = softSum > 1 ? std::log(softSum) / kBillowSharpness : 0;
                double cx = i + x0 - cloud.left, cy = j + y0 - cloud.base;
                double billows = FractalNoise(cx / 13.0, cy / 13.0, 3, cloud.seed) - 0.5;
                double fray = FractalNoise(cx / 4.0, cy / 4.0, 3, cloud.seed + 1) - 0.5;
                double flatBase = SmoothStep(0, 5, cloud.base - py + 3 * fray);
                size_t at = static_cast<size_t>(j) * cw + i;
                // The noise is faded in with the heap itself, so it cannot raise specks of cloud
                // in the open sky.
                height[at] = (heap + 0.25 * billows * SmoothStep(0, 0.1, heap)) * flatBase;
                rim[at] = (softHeap + (0.25 * billows + 0.2 * fray) * SmoothStep(0, 0.04, softHeap)) * flatBase;
            }
        // Clamping lets the slopes below be taken at the border of the box without reading outside
        // the array.
        auto heightAt = [&](int i, int j) {
            i = std::clamp(i, 0, cw - 1);
            j = std::clamp(j, 0, ch - 1);
            return height[static_cast<size_t>(j) * cw + i];
        };
        // A second pass, because each slope needs the finished heights of the neighbouring pixels.
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                int x = x0 + i, y = y0 + j;
                if (x < 0 || x >= w || y < 0 || y >= h) continue;
                double alpha = SmoothStep(0.02, 0.2, rim[static_cast<size_t>(j) * cw + i]);
                if (alpha <= 0) continue;
                // Central differences give the slope, and (-gx, -gy, 1) / n is the surface normal
                // that is multiplied with the light direction.
                double gx = (heightAt(i + 1, j) - heightAt(i - 1, j)) * 8;
                double gy = (heightAt(i, j + 1) - heightAt(i, j - 1)) * 8;
                double n = std::sqrt(gx * gx + gy * gy + 1);
                double lambert = std::max(0.0, (-gx * lx - gy * ly + lz) / n);
                // Thick parts and the base lie in the heap's own shadow.
                double lift = SmoothStep(cloud.base + 2, cloud.base - cloud.height * 0.8, y + 0.5);
                // Thin, half-transparent rims get up to 0.2 of extra light, so they do not darken
                // the sky they melt into.
                double light = std::clamp(0.05 + 0.95 * lambert * (0.3 + 0.7 * lift) + 0.2 * (1 - alpha), 0.0, 1.0);
                Rgb colour = Mix(look.cloudShadow, look.cloudLit, light);
                field.At(x, y) = Mix(field.At(x, y), colour, alpha);
            }
    }
}

std::vector<TRGBQuad> SkyPalette(const SkyLook& look) {
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < kGradientEntries; ++i) palette.push_back(Quad(SkyAt(look, double(i) / (kGradientEntries - 1))));
    // One sky colour stands in for the whole gradient behind the clouds, which keeps the table
    // small. Strength 0 is left out below, since it would only repeat this colour.
    Rgb behind = SkyAt(look, kCloudAltitude);
    for (int a = 1; a <= kCloudStrengths; ++a)
        for (int s = 0; s < kCloudShades; ++s) {
            Rgb cloud = Mix(look.cloudShadow, look.cloudLit, double(s) / (kCloudShades - 1));
            palette.push_back(Quad(Mix(behind, cloud, double(a) / kCloudStrengths)));
        }
    return palette;
}
