#pragma once
// Daylight skies: a vertical gradient with cumulus clouds, each cloud a heap
// of round puffs on a flat base, lit from the upper left, its rim frayed by
// noise and melting into the sky.
#include <cstdint>
#include <vector>

#include "picgen/Colour.h"
#include "picgen/Dither.h"

struct SkyLook {
    Rgb zenith, horizon;  // gradient from the top row to the bottom row
    Rgb cloudLit, cloudShadow;
};

struct Cloud {
    double left, base;     // left end and flat base line
    double width, height;  // extent of the heap above its base
    uint32_t seed;
};

void PaintSky(ColourField& field, const SkyLook& look, const std::vector<Cloud>& clouds);

// A palette for such a sky: the gradient, then lit and shaded cloud colours
// at several strengths over the sky behind them.
std::vector<TRGBQuad> SkyPalette(const SkyLook& look);
