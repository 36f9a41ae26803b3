#pragma once
// Reading and writing BMP files exactly: the depth, the palette and
// the pixel values of a file survive a round trip unchanged.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"
#include "platform/system/SysUtils.h"

// The largest bitmap read or written: no side beyond kBmpMaxSide and no more
// than kBmpMaxPixels in all, so a header alone never makes us allocate much.
constexpr int64_t kBmpMaxSide = 32768;
constexpr int64_t kBmpMaxPixels = int64_t{1} << 28;
// The largest BMP file read: the largest bitmap at 32 bits, with 64 KiB to
// spare for headers, palette and what writers leave between them.
constexpr uint64_t kBmpMaxFileSize = kBmpMaxPixels * 4 + (1 << 16);

// Why a bitmap of this size (sides not negative) is beyond those limits, if it
// is, to follow a colon: "its size of … exceeds …". Bitmaps made in memory
// keep to them as files do.
std::optional<String> BmpLimitProblem(int64_t width, int64_t height);

// Decodes a BMP file held in memory (a vector, or bytes mapped in place such
// as an embedded resource, read without a copy). Accepts the 12-byte core header and the
// 40/52/56/108/124-byte info headers; 1, 4, 8, 16, 24 and 32 bits; BI_RGB,
// BI_RLE8, BI_RLE4 and BI_BITFIELDS; bottom-up and top-down rows. 16-bit and
// bit-field files are converted to 32 bits (channels widened to 8 bits, alpha
// into rgbReserved when the file has an alpha mask, else 0), everything else
// keeps its depth, its palette (biClrUsed entries, or all 2^bpp when 0) and its
// bytes. Throws EInvalidGraphic with a clear message for anything malformed;
// the source name only goes into that message.
Dib DecodeBmp(std::span<const uint8_t> bytes, const std::string& sourceName);

// Decodes a device-independent bitmap as metafiles and clipboards hold it:
// a BMP file without its 14-byte file header (the pixels follow the header,
// its colour masks and its palette). The same checks and errors as DecodeBmp.
Dib DecodePackedDib(std::span<const uint8_t> bytes, const std::string& sourceName);

// Encodes uncompressed, bottom-up, with a 40-byte info header and exactly the
// Dib's palette (1, 4 and 8 bits; biClrUsed is its size) or none (24 and 32
// bits). Throws EInvalidGraphic for a Dib that cannot be written as it stands
// (other depth, size beyond the limits, pixel buffer of the wrong size, an
// indexed Dib with no palette or too many entries).
std::vector<uint8_t> EncodeBmp(const Dib& dib);

// File wrappers: EFOpenError when the file cannot be read or written, or is
// not a regular file of at most kBmpMaxFileSize bytes.
Dib LoadBmpFile(const std::string& path);
void SaveBmpFile(const Dib& dib, const std::string& path);
