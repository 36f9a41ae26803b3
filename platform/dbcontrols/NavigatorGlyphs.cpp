/*
 * Maps a button to its embedded picture through a table indexed by the enum value: nbPost gives
 * "Navigator/Post.bmp", which ButtonGlyph turns into a pixmap.
 */
#include "platform/dbcontrols/internal/NavigatorGlyphs.h"

#include <array>

#include "platform/graphics/internal/ButtonGlyph.h"

namespace {
// In the order of TNavigateBtn.
const std::array<const char*, kNavigateButtonCount> kGlyphFiles = {
    "First.bmp", "Prior.bmp", "Next.bmp", "Last.bmp", "Insert.bmp",
    "Delete.bmp", "Edit.bmp", "Post.bmp", "Cancel.bmp", "Refresh.bmp"};
}  // namespace

String NavigatorGlyphName(TNavigateBtn button) { return String("Navigator/") + kGlyphFiles[size_t(button)]; }

QPixmap NavigatorGlyph(TNavigateBtn button) { return ButtonGlyph(NavigatorGlyphName(button)); }
