/*
 * Computes colours in floating point and turns them into 8-bit palette entries. Mix and Scale
 * neither round nor clamp; that waits until Quad, so shades keep their precision in between. Ramp
 * joins Mix and Quad to build palettes.
 */
#include "picgen/Colour.h"

#include <algorithm>
#include <cmath>

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

TRGBQuad Quad(Rgb c) {
    auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    TRGBQuad q;
    q.rgbRed = channel(c.r);
    q.rgbGreen = channel(c.g);
    q.rgbBlue = channel(c.b);
    return q;
}

Rgb FromQuad(TRGBQuad q) { return {double(q.rgbRed), double(q.rgbGreen), double(q.rgbBlue)}; }

// Needs at least two keys, as each entry is mixed from a neighbouring pair; a count of 0 gives an
// empty palette.
std::vector<TRGBQuad> Ramp(const std::vector<Rgb>& keys, int count) {
    std::vector<TRGBQuad> out;
    for (int i = 0; i < count; ++i) {
        // A position measured in keys: three keys and five entries give 0, 0.5, 1, 1.5 and 2. A
        // single entry takes the first key, which also avoids dividing by zero.
        double pos = count == 1 ? 0 : double(i) * (keys.size() - 1) / (count - 1);
        // The last position has no key after it, so it is held to the final pair, where a fraction
        // of 1 yields the last key.
        size_t k = std::min(static_cast<size_t>(pos), keys.size() - 2);
        out.push_back(Quad(Mix(keys[k], keys[k + 1], pos - k)));
    }
    return out;
}

namespace {

TRGBQuad Entry(uint8_t r, uint8_t g, uint8_t b) {
    TRGBQuad q;
    q.rgbRed = r;
    q.rgbGreen = g;
    q.rgbBlue = b;
    return q;
}

}  // namespace

const std::vector<TRGBQuad>& StandardPalette() {
    // The order must match StandardColour, whose values index this table: kOlive is 3, the entry
    // 128, 128, 0.
    static const std::vector<TRGBQuad> palette = {
        Entry(0, 0, 0),       Entry(128, 0, 0),   Entry(0, 128, 0),   Entry(128, 128, 0),
        Entry(0, 0, 128),     Entry(128, 0, 128), Entry(0, 128, 128), Entry(192, 192, 192),
        Entry(128, 128, 128), Entry(255, 0, 0),   Entry(0, 255, 0),   Entry(255, 255, 0),
        Entry(0, 0, 255),     Entry(255, 0, 255), Entry(0, 255, 255), Entry(255, 255, 255),
    };
    return palette;
}

const std::vector<TRGBQuad>& BlackWhitePalette() {
    static const std::vector<TRGBQuad> palette = {Entry(0, 0, 0), Entry(255, 255, 255)};
    return palette;
}
