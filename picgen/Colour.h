#pragma once
// Colours for drawing: a floating-point colour to compute shades with, ramps
// that build palettes from a few key colours, and the standard 16 colours.
#include <cstdint>
#include <vector>

#include "platform/graphics/Dib.h"

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double factor);
TRGBQuad Quad(Rgb c);  // rounded and clamped to 0 .. 255
Rgb FromQuad(TRGBQuad q);

// `count` entries running evenly through the key colours, first and last included.
std::vector<TRGBQuad> Ramp(const std::vector<Rgb>& keys, int count);

// Indices of the standard 16-colour palette, in its order.
enum StandardColour : uint8_t {
    kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
    kGrey, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite,
};
const std::vector<TRGBQuad>& StandardPalette();

// Black at index 0, white at index 1: a 1-bit mask's palette.
const std::vector<TRGBQuad>& BlackWhitePalette();
