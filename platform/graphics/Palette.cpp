/*
 * Copies a description's entries into a heap object of its own, so the description is not needed
 * once CreatePalette returns.
 */
#include "platform/graphics/Palette.h"

#include <algorithm>

HPALETTE CreatePalette(const LOGPALETTE* description) {
    if (!description) return nullptr;
    auto* palette = new TPaletteObject;
    palette->entries.assign(description->palPalEntry, description->palPalEntry + description->palNumEntries);
    return palette;
}

unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* entries) {
    if (!palette || start >= palette->entries.size()) return 0;
    // Of 256 entries, start 250 and count 10 give 6; with null entries the number is still
    // returned.
    const unsigned n = std::min<unsigned>(count, palette->entries.size() - start);
    if (entries) std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

void DeleteObject(HPALETTE palette) { delete palette; }
