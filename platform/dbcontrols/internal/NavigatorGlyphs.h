#pragma once
// The pictures on the navigator's buttons, drawn by the picture generator and
// embedded in the program (":/Navigator/<Button>.bmp").
#include <QPixmap>

#include "platform/dbcontrols/DBNavigator.h"

inline constexpr int kNavigatorGlyphSize = 16;

// The embedded glyph's name, "Navigator/Next.bmp" for nbNext.
String NavigatorGlyphName(TNavigateBtn button);
// The button's glyph, as ButtonGlyph gives it.
QPixmap NavigatorGlyph(TNavigateBtn button);
