#pragma once
// A PCM waveform file: the sample tune as sine tones.
#include "mediagen/MediaFile.h"

inline constexpr int kWaveSampleRate = 22050;
// An eighth note lasts this long in the waveform, in milliseconds.
inline constexpr int kWaveEighthMs = 100;

// 16-bit mono PCM at kWaveSampleRate; each tone fades in and out, so notes
// do not click.
MediaFile MelodyWave(const std::string& name);
// The PCM samples alone.
std::vector<int16_t> MelodySamples();
