#pragma once
// A glyph of a platform button bar, drawn by the picture generator and
// embedded in the program.
#include <QPixmap>

#include "platform/system/SysUtils.h"

// The embedded BMP `name` ("Navigator/Next.bmp"), its lower-left pixel's
// colour made transparent; Qt greys it for a disabled button.
QPixmap ButtonGlyph(const String& name);
