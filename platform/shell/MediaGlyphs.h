#pragma once
// The pictures on the media player's buttons, drawn here.
#include <QPixmap>

#include "platform/shell/MediaPlayer.h"

inline constexpr int kMediaGlyphSize = 16;

// The button's glyph on a transparent ground; Qt greys it for a disabled button.
QPixmap MediaGlyph(TMPBtnType button);
