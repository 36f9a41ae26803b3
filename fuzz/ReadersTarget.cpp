/*
 * Offers one input to the three decoders in turn, each in a try block of its own, so a refusal by
 * one does not keep the others from it. EInvalidGraphic means refused and leaves that reader's bit
 * clear; other exceptions pass on to the caller.
 */
#include "fuzz/ReadersTarget.h"

#include <algorithm>
#include <span>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/IcoCodec.h"
#include "platform/graphics/WmfCodec.h"
#include "platform/graphics/WmfPlayer.h"

namespace {

// Played pictures are drawn this large at most: enough to reach every
// record's drawing, small enough for many inputs a second.
constexpr int kLargestSide = 96;

void Play(const WmfPicture& picture) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    // Caps each side separately, so a large picture may be played out of proportion.
    bitmap.SetSize(std::min(picture.Width, kLargestSide), std::min(picture.Height, kLargestSide));
    PlayWmf(picture, *bitmap.Canvas(), Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

}  // namespace

int ReadInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    int read = 0;
    try {
        DecodeBmp(bytes, "input.bmp");
        read |= kReadAsBmp;
    } catch (const EInvalidGraphic&) {
    }
    try {
        DecodeIco(bytes, "input.ico");
        read |= kReadAsIco;
    } catch (const EInvalidGraphic&) {
    }
    try {
        Play(DecodeWmf(bytes, "input.wmf"));
        // Set after playing, so an EInvalidGraphic thrown while drawing counts as a refusal too.
        read |= kReadAsWmf;
    } catch (const EInvalidGraphic&) {
    }
    return read;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadInput(data, size);
    return 0;
}
