#pragma once
// Reading icon files: a directory of images, each a bitmap of 1, 4, 8, 24 or
// 32 bits followed by its 1-bit AND mask, or a PNG image.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"

// The largest icon file read: far more than an icon of every size and depth needs.
constexpr uint64_t kIcoMaxFileSize = 16 << 20;

// Decodes the image of the file that best fits a 32 × 32 icon: that size if
// present (the deepest of them), else the nearest larger, else the largest.
// The result is 32 bits, top-down, with each pixel's opacity in rgbReserved
// (0 transparent, 255 opaque): a 32-bit bitmap's own alpha (its mask when
// that alpha is all 0), the AND mask for the other depths. Throws
// EInvalidGraphic naming the source for anything malformed.
// The bytes may be a vector or bytes held in place, such as an embedded resource.
Dib DecodeIco(std::span<const uint8_t> bytes, const std::string& sourceName);
