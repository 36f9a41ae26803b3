#pragma once
// The small propeller aeroplane seen from the side, facing right: the figure
// of the twin sprites, their icon and the colour-key stamp. Every colouring of
// one propeller frame covers exactly the same pixels.
#include <cstdint>
#include <vector>

#include "picgen/Raster.h"

enum class Propeller { Long, Short };

struct PlaneLivery {
    uint8_t body, bodyShade, bodyLight, bodyLine;
    uint8_t wing, wingShade, wingLight, wingLine;
    uint8_t canopy, canopyLight, canopyLine;
    uint8_t propeller, spinner;
    uint8_t wheel, wheelHub;
};

// A size x size picture on index 0; the figure is laid out for 61 pixels and scaled.
Raster DrawSidePlane(int size, Propeller propeller, const PlaneLivery& livery,
                     const std::vector<TRGBQuad>& palette);
