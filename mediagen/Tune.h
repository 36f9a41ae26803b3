#pragma once
// The short tune both sound samples play: notes by MIDI number, each a
// number of eighth notes long.
#include <vector>

struct TuneNote {
    int key;
    int eighths;
};

// A rising and falling phrase in C major, 15 eighths.
const std::vector<TuneNote>& SampleTune();
// The frequency of a MIDI key in hertz (A4, key 69, is 440 Hz).
double KeyFrequency(int key);
