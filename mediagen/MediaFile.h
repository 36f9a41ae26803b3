#pragma once
// A sample media file as the generator writes it, and the little-endian and
// big-endian words the formats are made of.
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct MediaFile {
    std::string name;
    Bytes bytes;
};

void PutLe16(Bytes& out, uint32_t value);
void PutLe32(Bytes& out, uint32_t value);
void PutBe16(Bytes& out, uint32_t value);
void PutBe32(Bytes& out, uint32_t value);
// Four characters, as RIFF chunk names and FourCC codes are written.
void PutTag(Bytes& out, const char (&tag)[5]);
void PutBytes(Bytes& out, const Bytes& bytes);
