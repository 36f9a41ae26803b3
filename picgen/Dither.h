#pragma once
// From computed colours to palette indices: a picture is first painted as a
// field of exact colours, then each pixel takes the nearest palette entry,
// with ordered or error-diffusion dithering to keep gradients smooth.
#include <vector>

#include "picgen/Colour.h"
#include "picgen/Raster.h"

class ColourField {
public:
    ColourField(int width, int height, Rgb fill = {});
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// Threshold of the 8 x 8 ordered-dither matrix at (x, y), in (0, 1).
double BayerThreshold(int x, int y);

// Nearest palette entry by a weighted distance that favours green, as the eye does.
int NearestEntry(const std::vector<TRGBQuad>& palette, Rgb c, int first = 0);

// Ordered: each channel is offset by up to +-spread/2 before the nearest
// entry is taken (crisp, pattern-like). Diffusion: Floyd-Steinberg. Only
// entries from `first` on are chosen, so the entries before it stay free
// for colours drawn by index.
enum class DitherKind { Ordered, Diffusion };
Raster Quantize(const ColourField& field, const std::vector<TRGBQuad>& palette, DitherKind kind,
                double spread = 0, int first = 0);
