/*
 * Turns a field of exact colours into palette indices. Both kinds of dithering choose through
 * NearestEntry. The ordered kind shifts each pixel by a fixed pattern, independent of its
 * neighbours, while diffusion hands each pixel's error on and so depends on the scan order.
 */
#include "picgen/Dither.h"

#include <limits>

ColourField::ColourField(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

double BayerThreshold(int x, int y) {
    // Bit-interleaved construction of the recursive Bayer matrix.
    int value = 0;
    // The lowest coordinate bits get the greatest weight, so neighbours differ widely: (0, 0)
    // gives 0, (1, 0) gives 32, (0, 1) gives 48 and (1, 1) gives 16. Only three bits are used, so
    // the pattern repeats every 8 pixels.
    for (int bit = 2; bit >= 0; --bit) {
        int bx = (x >> (2 - bit)) & 1, by = (y >> (2 - bit)) & 1;
        value |= ((bx ^ by) << (2 * bit + 1)) | (by << (2 * bit));
    }
    return (value + 0.5) / 64.0;
}

int NearestEntry(const std::vector<TRGBQuad>& palette, Rgb c, int first) {
    int best = first;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = static_cast<size_t>(first); i < palette.size(); ++i) {
        double dr = c.r - palette[i].rgbRed, dg = c.g - palette[i].rgbGreen, db = c.b - palette[i].rgbBlue;
        double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly less, so the first of equally near entries wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Raster Quantize(const ColourField& field, const std::vector<TRGBQuad>& palette, DitherKind kind,
                double spread, int first) {
    Raster out(field.Width(), field.Height(), palette);
    if (kind == DitherKind::Ordered) {
        for (int y = 0; y < field.Height(); ++y)
            for (int x = 0; x < field.Width(); ++x) {
                // Centred on zero: a spread of 32 gives offsets from -15.75 to 15.75.
                double offset = (BayerThreshold(x, y) - 0.5) * spread;
                Rgb c = field.At(x, y);
                out.Set(x, y, static_cast<uint8_t>(NearestEntry(palette, {c.r + offset, c.g + offset, c.b + offset}, first)));
            }
        return out;
    }
    // Errors pile up in a copy, which leaves the caller's field unchanged. Its values may run
    // outside 0 to 255.
    ColourField work = field;
    auto spreadError = [&](int x, int y, Rgb error, double weight) {
        if (x < 0 || x >= work.Width() || y >= work.Height()) return;
        Rgb& c = work.At(x, y);
        c = {c.r + error.r * weight, c.g + error.g * weight, c.b + error.b * weight};
    };
    // Rows run downwards and pixels left to right, so error only reaches pixels still to be
    // visited.
    for (int y = 0; y < work.Height(); ++y)
        for (int x = 0; x < work.Width(); ++x) {
            Rgb c = work.At(x, y);
            int index = NearestEntry(palette, c, first);
            out.Set(x, y, static_cast<uint8_t>(index));
            Rgb chosen = FromQuad(palette[index]);
            // With only black and white, a grey of 100 picks black and leaves an error of 100; the
            // right neighbour gains 43.75, so another 100 becomes 143.75 and picks white.
            Rgb error{c.r - chosen.r, c.g - chosen.g, c.b - chosen.b};
            spreadError(x + 1, y, error, 7.0 / 16);
            spreadError(x - 1, y + 1, error, 3.0 / 16);
            spreadError(x, y + 1, error, 5.0 / 16);
            spreadError(x + 1, y + 1, error, 1.0 / 16);
        }
    return out;
}
