#pragma once
// The sample media files: a waveform, a MIDI tune and a video.
#include "mediagen/MediaFile.h"

std::vector<MediaFile> MediaSamples();
