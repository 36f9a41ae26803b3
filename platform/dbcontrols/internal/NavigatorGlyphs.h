#pragma once
// The pictures on the navigator's buttons, drawn by the picture generator and
// embedded in the program (":/Navigator/<Button>.bmp").
#include <QPixmap>

#include "platform/dbcontrols/DBNavigator.h"

inline constexpr int kNavigatorGlyphSize = 16;

// The embedded glyph's name, "Navigator/Next.bmp" for nbNext.
String NavigatorGlyphName(TNavigateBtn button);
// The button's glyph, its lower-left pixel's colour made transparent; Qt
// greys it for a disabled button.
QPixmap NavigatorGlyph(TNavigateBtn button);
