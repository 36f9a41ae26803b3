#pragma once
// Reading Windows metafiles (WMF): the placeable header with its bounds and
// units per inch, the standard header, and the records drawing programs
// write. Everything is checked once, when the file is read; a picture read
// plays without failing (WmfPlayer.h).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"
#include "platform/graphics/Types.h"

// The largest metafile read: drawings take far less, and a metafile holding
// photographs as bitmaps still fits.
constexpr uint64_t kWmfMaxFileSize = 64 << 20;

struct WmfPicture {
    std::vector<uint8_t> Bytes;  // the file as read, played and saved as it is
    // The logical rectangle the picture shows: the placeable header's bounds,
    // or the first window the records set.
    TRect Frame;
    // Pixels at 96 to an inch: the frame at the placeable header's units per
    // inch, or one unit a pixel without that header.
    int Width = 0;
    int Height = 0;
    // The bitmaps of the block transfers, decoded once, in the file's order.
    std::vector<std::shared_ptr<const Dib>> Bitmaps;
};

// Reads a metafile held in memory. Throws EInvalidGraphic naming sourceName
// for anything malformed: headers, truncated or oversized records, records
// running past the file, object indexes outside the table, windows without
// area, sizes beyond the bitmap limits (checked before anything is allocated)
// and bitmaps that do not read; and for a file without an end-of-file record.
WmfPicture DecodeWmf(std::span<const uint8_t> bytes, const std::string& sourceName);
