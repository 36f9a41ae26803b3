/*
 * Builds the three sample files in memory, each under its file name.
 */
#include "mediagen/MediaSamples.h"

#include "mediagen/AviFile.h"
#include "mediagen/MidiFile.h"
#include "mediagen/WaveFile.h"

std::vector<MediaFile> MediaSamples() {
    return {MelodyWave("Melody.wav"), TuneMidi("Tune.mid"), BouncingBallAvi("Ball.avi")};
}
