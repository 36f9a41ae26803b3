#pragma once
// Icon files of one image or several: each image's colour (XOR) picture in 4
// bits when its palette has at most 16 colours, 8 bits otherwise, followed by
// the 1-bit AND mask that makes the surroundings transparent.
#include <cstdint>
#include <vector>

#include "picgen/Raster.h"

// `transparent` has the picture's size; its white pixels (index 1 of the
// black-and-white palette) are the transparent ones. The colour picture is
// written black there, as icon readers expect.
std::vector<uint8_t> EncodeIcon(const Raster& picture, const Raster& transparent);

// One image of an icon file with several.
struct IconImage {
    Raster picture;
    Raster transparent;
};
// The images in the directory's order, each of at most 256 × 256 pixels.
std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images);
