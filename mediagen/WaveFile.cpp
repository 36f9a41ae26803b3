/*
 * Renders the tune as sine tones and packs them into a WAVE file. The samples are computed first,
 * then written into a data chunk that follows the format chunk inside one RIFF list.
 */
#include "mediagen/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mediagen/Riff.h"
#include "mediagen/Tune.h"

namespace {
constexpr double kAmplitude = 12000;
constexpr int kFadeSamples = kWaveSampleRate / 200;
}  // namespace

std::vector<int16_t> MelodySamples() {
    std::vector<int16_t> samples;
    for (const TuneNote& note : SampleTune()) {
        // An eighth is 2205 samples, so the tune's 15 eighths make 33075 samples, or 1.5 seconds.
        const int count = kWaveSampleRate * kWaveEighthMs / 1000 * note.eighths;
        const double step = 2 * std::numbers::pi * KeyFrequency(note.key) / kWaveSampleRate;
        for (int i = 0; i < count; ++i) {
            // Rises from 0 over the first 110 samples and falls back to 0 at the last; sample 55
            // is at half volume. The sine restarts at phase 0 with each note, and the silent ends
            // hide the jump.
            const double fade = std::min({1.0, double(i) / kFadeSamples, double(count - 1 - i) / kFadeSamples});
            samples.push_back(int16_t(std::lround(kAmplitude * fade * std::sin(step * i))));
        }
    }
    return samples;
}

MediaFile MelodyWave(const std::string& name) {
    const std::vector<int16_t> samples = MelodySamples();
    Bytes format;
    PutLe16(format, 1);  // PCM
    PutLe16(format, 1);  // mono
    PutLe32(format, kWaveSampleRate);
    PutLe32(format, kWaveSampleRate * 2);  // bytes a second
    PutLe16(format, 2);                    // bytes a sample frame
    PutLe16(format, 16);
    Bytes data;
    for (int16_t s : samples) PutLe16(data, uint16_t(s));
    Bytes chunks = Chunk("fmt ", format);
    PutBytes(chunks, Chunk("data", data));
    return {name, ListChunk("RIFF", "WAVE", chunks)};
}
