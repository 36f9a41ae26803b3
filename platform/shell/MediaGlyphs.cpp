/*
 * Uses a button's enum value as an index into a table of file names, so the table must follow the
 * enum's order, and gets the picture for that name from ButtonGlyph.
 */
#include "platform/shell/internal/MediaGlyphs.h"

#include <array>

#include "platform/graphics/internal/ButtonGlyph.h"

namespace {
// In the order of TMPBtnType.
const std::array<const char*, kMPButtonCount> kGlyphFiles = {
    "Play.bmp", "Pause.bmp", "Stop.bmp", "Next.bmp", "Prev.bmp", "Step.bmp", "Back.bmp", "Record.bmp", "Eject.bmp"};
}  // namespace

String MediaGlyphName(TMPBtnType button) { return String("MediaButtons/") + kGlyphFiles[size_t(button)]; }

QPixmap MediaGlyph(TMPBtnType button) { return ButtonGlyph(MediaGlyphName(button)); }
