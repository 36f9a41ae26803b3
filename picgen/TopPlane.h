#pragma once
// The propeller aeroplane seen from above, nose to the right: the sprite that
// is dropped through its silhouette. Every colouring covers the same pixels.
#include <cstdint>
#include <vector>

#include "picgen/Raster.h"

struct TopLivery {
    uint8_t body, bodyShade, bodyLight, bodyLine;
    uint8_t wing, wingShade, wingLight, wingLine;
    uint8_t canopy, canopyLight;
    uint8_t propeller, spinner;
};

// A size x size picture on index 0.
Raster DrawTopPlane(int size, const TopLivery& livery, const std::vector<TRGBQuad>& palette);
