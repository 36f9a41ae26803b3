#pragma once
// Plays a metafile onto any canvas: its window is mapped onto a rectangle of
// the canvas, and every figure is drawn through the canvas's own operations,
// so on pixels a metafile draws exactly what the same calls on the canvas
// draw.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/WmfCodec.h"

// Draws picture scaled over dest. The canvas's pen, brush, font, pen position,
// fill mode and copy mode are as they were afterwards.
void PlayWmf(const WmfPicture& picture, TCanvas& canvas, const TRect& dest);
