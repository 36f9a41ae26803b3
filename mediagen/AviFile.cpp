/*
 * Builds the whole AVI in memory from the inside out: headers for a video and a sound stream, then
 * for each frame its picture chunk and its stretch of the tune, with an index entry for both. The
 * finished pieces are wrapped in lists and the outer RIFF chunk last, because each wrapper needs
 * its content complete. The constants tie the parts together: headers, chunks and index must state
 * the same sizes and counts.
 */
#include "mediagen/AviFile.h"

#include <algorithm>
#include <cmath>

#include "mediagen/Riff.h"
#include "mediagen/WaveFile.h"

namespace {
constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kKeyFrame = 0x10;
constexpr int kRowBytes = kAviWidth * 3;  // a multiple of four: no row padding
constexpr int kFrameBytes = kRowBytes * kAviHeight;
// A whole number of samples per frame; a rate that 25 does not divide would leave the sound
// shorter than the picture.
constexpr int kSamplesPerFrame = kWaveSampleRate / kAviFramesPerSecond;
constexpr int kGroundTop = 64;
constexpr int kRadius = 9;

struct Rgb {
    uint8_t r, g, b;
};

Rgb Ground(int x, int y) {
    // The sums stay within a byte for the 90 rows: green ends at 140 + 25 * 2 = 190 on the grass
    // and at 213 in the sky.
    if (y >= kGroundTop) return {uint8_t(40 + (x * 7 + y * 3) % 24), uint8_t(140 + (y - kGroundTop) * 2), 40};
    return {uint8_t(90 + y), uint8_t(150 + y), 235};
}

Bytes MainHeader() {
    Bytes h;
    // Microseconds per frame: 40000 at 25 frames a second.
    PutLe32(h, 1000000 / kAviFramesPerSecond);
    // Bytes per second of pictures and 16-bit sound, without the chunk headers.
    PutLe32(h, (kFrameBytes + kSamplesPerFrame * 2) * kAviFramesPerSecond);
    PutLe32(h, 0);
    PutLe32(h, kHasIndex);
    PutLe32(h, kAviFrameCount);
    PutLe32(h, 0);
    PutLe32(h, 2);  // streams
    PutLe32(h, kFrameBytes);
    PutLe32(h, kAviWidth);
    PutLe32(h, kAviHeight);
    for (int i = 0; i < 4; ++i) PutLe32(h, 0);
    return h;
}

Bytes StreamHeader(const char (&type)[5], const char (&handler)[5], uint32_t scale, uint32_t rate, uint32_t length,
                   uint32_t bufferSize, uint32_t sampleSize, int width, int height) {
    Bytes h;
    PutTag(h, type);
    PutTag(h, handler);
    PutLe32(h, 0);  // flags
    PutLe16(h, 0);  // priority
    PutLe16(h, 0);  // language
    PutLe32(h, 0);  // initial frames
    // Rate divided by scale gives units per second: frames for the video, samples for the sound.
    // The length counts the same units.
    PutLe32(h, scale);
    PutLe32(h, rate);
    PutLe32(h, 0);  // start
    PutLe32(h, length);
    PutLe32(h, bufferSize);
    PutLe32(h, 0xFFFFFFFF);  // default quality
    PutLe32(h, sampleSize);
    PutLe16(h, 0);
    PutLe16(h, 0);
    PutLe16(h, uint32_t(width));
    PutLe16(h, uint32_t(height));
    return h;
}

Bytes VideoFormat() {
    Bytes f;
    PutLe32(f, 40);
    PutLe32(f, kAviWidth);
    PutLe32(f, kAviHeight);  // positive: rows bottom-up
    PutLe16(f, 1);
    PutLe16(f, 24);
    PutLe32(f, 0);  // uncompressed
    PutLe32(f, kFrameBytes);
    PutLe32(f, 0);
    PutLe32(f, 0);
    PutLe32(f, 0);
    PutLe32(f, 0);
    return f;
}

Bytes SoundFormat() {
    Bytes f;
    PutLe16(f, 1);  // PCM
    PutLe16(f, 1);
    PutLe32(f, kWaveSampleRate);
    PutLe32(f, kWaveSampleRate * 2);
    PutLe16(f, 2);
    PutLe16(f, 16);
    return f;
}

Bytes SoundOfFrame(const std::vector<int16_t>& samples, int index) {
    Bytes sound;
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        // A tune shorter than the film is filled up with silence, a longer one is cut off.
        const size_t at = size_t(index * kSamplesPerFrame + i);
        PutLe16(sound, uint16_t(at < samples.size() ? samples[at] : 0));
    }
    return sound;
}
}  // namespace

Bytes BouncingBallFrame(int index) {
    // Across the picture once, bouncing three times.
    const double t = double(index) / (kAviFrameCount - 1);
    // The centre goes from 9 to 110, so the ball just touches both edges of the 120 columns.
    const int cx = kRadius + int(std::lround(t * (kAviWidth - 2 * kRadius - 1)));
    // The sine passes three half waves, and its absolute value makes each a bounce: the centre
    // rises from 55 to about 15 and is back at 55 in the last frame.
    const int cy = kGroundTop - kRadius - int(std::lround(40 * std::fabs(std::sin(t * 3 * 3.14159265358979))));
    Bytes frame;
    frame.reserve(kFrameBytes);
    for (int row = 0; row < kAviHeight; ++row) {
        // Row 0 of the file is the bottom line, y = 89, as the positive height in VideoFormat
        // says.
        const int y = kAviHeight - 1 - row;
        for (int x = 0; x < kAviWidth; ++x) {
            const int dx = x - cx, dy = y - cy;
            Rgb c = Ground(x, y);
            // The lighter colour falls on the upper left of the ball, where dx + dy is below -4.
            if (dx * dx + dy * dy <= kRadius * kRadius) c = dx + dy < -4 ? Rgb{255, 150, 150} : Rgb{210, 30, 30};
            frame.insert(frame.end(), {c.b, c.g, c.r});
        }
    }
    return frame;
}

MediaFile BouncingBallAvi(const std::string& name) {
    const std::vector<int16_t> samples = MelodySamples();
    const uint32_t soundLength = kAviFrameCount * kSamplesPerFrame;

    Bytes videoList = Chunk("strh", StreamHeader("vids", "DIB ", 1, kAviFramesPerSecond, kAviFrameCount, kFrameBytes,
                                                 0, kAviWidth, kAviHeight));
    PutBytes(videoList, Chunk("strf", VideoFormat()));
    Bytes soundList = Chunk("strh", StreamHeader("auds", "\0\0\0\0", 1, kWaveSampleRate, soundLength,
                                                 kSamplesPerFrame * 2, 2, 0, 0));
    PutBytes(soundList, Chunk("strf", SoundFormat()));
    Bytes headers = Chunk("avih", MainHeader());
    PutBytes(headers, ListChunk("LIST", "strl", videoList));
    PutBytes(headers, ListChunk("LIST", "strl", soundList));

    // Offsets in the index count from the 'movi' tag.
    Bytes movie, index;
    for (int f = 0; f < kAviFrameCount; ++f) {
        const Bytes frame = Chunk("00db", BouncingBallFrame(f));
        PutTag(index, "00db");
        PutLe32(index, kKeyFrame);
        // Taken before the chunk is appended, so it points at the chunk's own header; the 4 is the
        // 'movi' tag. The first picture is at 4, its sound at 4 + 8 + 32400 = 32412.
        PutLe32(index, uint32_t(4 + movie.size()));
        // The size of the data alone, without the 8-byte chunk header.
        PutLe32(index, kFrameBytes);
        PutBytes(movie, frame);
        const Bytes sound = Chunk("01wb", SoundOfFrame(samples, f));
        PutTag(index, "01wb");
        PutLe32(index, kKeyFrame);
        PutLe32(index, uint32_t(4 + movie.size()));
        PutLe32(index, kSamplesPerFrame * 2);
        PutBytes(movie, sound);
    }
    Bytes chunks = ListChunk("LIST", "hdrl", headers);
    PutBytes(chunks, ListChunk("LIST", "movi", movie));
    PutBytes(chunks, Chunk("idx1", index));
    return {name, ListChunk("RIFF", "AVI ", chunks)};
}
