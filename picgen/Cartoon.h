#pragma once
// Cartoon inking: a figure is first drawn as a map of part numbers (0 empty,
// higher numbers in front), then every part is coloured with a fill, a dark
// rim along its lower edge, a light line under its top edge and an outline
// where it meets the empty ground or a part behind it. Drawing the shapes once
// as parts keeps every colouring of a figure to exactly the same outline.
#include <cstdint>
#include <vector>

#include "picgen/Raster.h"

struct PartInk {
    uint8_t fill = 0;
    uint8_t shade = 0;      // lower rim
    uint8_t highlight = 0;  // first row under the top edge
    uint8_t outline = 0;
    int shadeDepth = 0;     // rows of shade along the lower edge
    bool outlined = true;
};

// Colours the parts onto `onto` (of the same size): `inks[p]` colours part p;
// entry 0 is unused, and empty pixels of `onto` keep what they show.
void InkParts(const Raster& parts, const std::vector<PartInk>& inks, Raster& onto);
