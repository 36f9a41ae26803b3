#pragma once
// The pictures a plain window shows, read with Qt's own image reading from
// where the program takes them, and the first frames the programs compute,
// made the straightforward Qt way.
#include <QImage>
#include <QPixmap>
#include <QSize>

#include "WindowLooks.h"

// A file of the run folder, or an embedded picture by the name the program loads it by.
QPixmap PictureOf(const char* file, bool embedded);

// A button's glyph: a square cell of an embedded picture, its lower-left
// pixel's colour made transparent, as the programs' buttons show it.
QPixmap GlyphOf(const char* file, int cell);

// A glyph the program's button draws itself (not None), by the platform's
// own drawing of it, which is Qt's painting alone.
QPixmap GlyphOf(DrawnGlyph glyph);

// The first frame a program computes before it first paints, at its client size.
QImage ComputedFrame(Computed kind, QSize size);
