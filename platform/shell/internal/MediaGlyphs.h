#pragma once
// The pictures on the media player's buttons, drawn by the picture generator
// and embedded in the program (":/MediaButtons/<Button>.bmp").
#include <QPixmap>

#include "platform/shell/MediaPlayer.h"

inline constexpr int kMediaGlyphSize = 16;

// The embedded glyph's name, "MediaButtons/Play.bmp" for btPlay.
String MediaGlyphName(TMPBtnType button);
// The button's glyph, as ButtonGlyph gives it.
QPixmap MediaGlyph(TMPBtnType button);
