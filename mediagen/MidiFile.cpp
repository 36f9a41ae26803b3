/*
 * Builds the tune as a MIDI file in memory. The track's events are gathered first, since their
 * total length has to be written ahead of them; the header and track chunks are then put together
 * around them.
 */
#include "mediagen/MidiFile.h"

#include "mediagen/Tune.h"

namespace {
constexpr int kEighthTicks = kMidiTicksPerQuarter / 2;
constexpr uint8_t kVelocity = 96;
constexpr uint8_t kPiano = 0;

// A delta time as MIDI writes it: seven bits a byte, high bit set on all but the last.
void PutVariable(Bytes& out, uint32_t value) {
    // Groups are taken lowest first and copied out in reverse: the 144 ticks of a three-eighth
    // note become hex 81 10.
    Bytes reversed{uint8_t(value & 0x7F)};
    while (value >>= 7) reversed.push_back(uint8_t(0x80 | (value & 0x7F)));
    out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

void PutEvent(Bytes& out, uint32_t delta, std::initializer_list<uint8_t> event) {
    PutVariable(out, delta);
    out.insert(out.end(), event);
}
}  // namespace

MediaFile TuneMidi(const std::string& name) {
    Bytes track;
    const uint32_t tempo = kMidiMicrosecondsPerQuarter;
    // The tempo takes three bytes, high byte first: 500000 is hex 07 A1 20.
    PutEvent(track, 0, {0xFF, 0x51, 0x03, uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)});
    PutEvent(track, 0, {0xC0, kPiano});
    for (const TuneNote& note : SampleTune()) {
        PutEvent(track, 0, {0x90, uint8_t(note.key), kVelocity});
        // The release carries the note's whole length as its delta, so the next note starts at
        // that moment with delta 0.
        PutEvent(track, uint32_t(note.eighths * kEighthTicks), {0x80, uint8_t(note.key), 0});
    }
    PutEvent(track, 0, {0xFF, 0x2F, 0x00});

    Bytes file;
    file.insert(file.end(), {'M', 'T', 'h', 'd'});
    PutBe32(file, 6);
    PutBe16(file, 0);  // format 0
    PutBe16(file, 1);  // one track
    PutBe16(file, kMidiTicksPerQuarter);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBe32(file, uint32_t(track.size()));
    PutBytes(file, track);
    return {name, file};
}
