#pragma once
// How wide a text prints in a report font, in millimetres, whatever the
// device: measured on the font's outlines, not on a screen's pixels.
#include "platform/reports/QRFont.h"

double TextWidthMm(const TQRFont& font, const String& text);
// The installed face a report font prints in (Arial prints in Liberation Sans).
String PrintFace(const TQRFont& font);
