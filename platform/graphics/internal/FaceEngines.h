#pragma once
// A font's engine at any pixel size, loaded once per face. Qt loads an engine
// for every size of a font through fontconfig's substitutions and match, some
// two million instructions each; a device canvas lays text out at 1200 dots an
// inch and reports measure auto-sized texts on a 1000-pixel em, so a report's
// every face came in at two or three sizes before its first frame. Here a
// face's first size is loaded as Qt loads it and every other size is a clone of
// that engine, which measures and draws alike without asking fontconfig again.
// Only the face's own settings go along (antialiasing, hinting as the font
// prefers it), the same at every size but under a font configuration that
// changes them by pixel size.
#include <QRawFont>
#include <optional>

class QFont;

// The face of the font at the font's pixel size; none for a font that its face
// alone does not stand for: one drawn from bitmaps at set sizes, or one whose
// bold or italic Qt makes up from another style (more or less boldly by size).
// Faces kept here are released with the application; the application's
// thread only.
std::optional<QRawFont> FaceAtSize(const QFont& font);
