#pragma once
// RIFF chunks, the building blocks of WAV and AVI files: a four-character
// name, a 32-bit little-endian length, the contents, a pad byte to an even length.
#include "mediagen/MediaFile.h"

Bytes Chunk(const char (&name)[5], const Bytes& contents);
// A chunk holding a form type and chunks: "RIFF" or "LIST".
Bytes ListChunk(const char (&list)[5], const char (&type)[5], const Bytes& chunks);
