#pragma once
// An AVI file: a ball bouncing over a meadow in uncompressed 24-bit frames
// (the 'DIB ' handler, which every AVI reader decodes without a codec),
// interleaved with the sample tune as PCM sound.
#include "mediagen/MediaFile.h"

inline constexpr int kAviWidth = 120;
inline constexpr int kAviHeight = 90;
inline constexpr int kAviFramesPerSecond = 25;
inline constexpr int kAviFrameCount = 40;

MediaFile BouncingBallAvi(const std::string& name);
// Frame `index` as bottom-up rows of blue, green, red bytes.
Bytes BouncingBallFrame(int index);
