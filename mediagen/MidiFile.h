#pragma once
// A standard MIDI file: the sample tune on a piano, format 0, one track.
#include "mediagen/MediaFile.h"

inline constexpr int kMidiTicksPerQuarter = 96;
// 120 quarter notes a minute.
inline constexpr int kMidiMicrosecondsPerQuarter = 500000;

MediaFile TuneMidi(const std::string& name);
