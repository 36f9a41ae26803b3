/*
 * Holds the melody and turns key numbers into pitches.
 */
#include "mediagen/Tune.h"

#include <cmath>

const std::vector<TuneNote>& SampleTune() {
    static const std::vector<TuneNote> tune = {
        {60, 1}, {64, 1}, {67, 1}, {72, 2}, {67, 1}, {64, 1}, {60, 1}, {62, 2}, {65, 2}, {60, 3},
    };
    return tune;
}

// Twelve keys up double the frequency; key 60 gives about 261.6 Hz.
double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }
