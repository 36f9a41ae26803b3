#pragma once
// Logical palettes: a list of colour entries a bitmap can take over.
#include <cstdint>
#include <vector>

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};

// Header of a palette description followed by its entries, as CreatePalette reads it.
struct LOGPALETTE {
    uint16_t palVersion = 0x300;
    uint16_t palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

struct TPaletteObject {
    std::vector<PALETTEENTRY> entries;
};
using HPALETTE = TPaletteObject*;

// A new palette holding the description's entries; free it with DeleteObject
// unless a bitmap takes it over.
HPALETTE CreatePalette(const LOGPALETTE* description);
// Copies up to count entries from start into entries; returns how many were copied.
unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* entries);
void DeleteObject(HPALETTE palette);
