#pragma once
// The pictures on the navigator's buttons.
#include <QPixmap>

#include "platform/dbcontrols/DBNavigator.h"

inline constexpr int kNavigatorGlyphSize = 16;

// The button's glyph on a transparent ground; Qt greys it for a disabled button.
QPixmap NavigatorGlyph(TNavigateBtn button);
