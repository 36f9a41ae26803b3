#pragma once
// One input for the picture readers: read as a BMP file, an icon file and a
// metafile; a metafile that reads is played onto pixels too. Refusals are
// the readers' business; anything else that escapes is a fault.
#include <cstddef>
#include <cstdint>

// Which readers took the input (the others refused it): one bit each.
enum ReaderBits { kReadAsBmp = 1, kReadAsIco = 2, kReadAsWmf = 4 };
int ReadInput(const uint8_t* data, size_t size);

// The same, for a fuzzing engine.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Both need a QGuiApplication, for the fonts a metafile's text is drawn in.
