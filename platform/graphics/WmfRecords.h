#pragma once
// The layout of a Windows metafile, shared by our reader and by the writer
// that makes our own: a placeable header (optional), the standard header,
// then records of 16-bit words, each its size in words (32 bits), its
// function (16 bits) and its parameters, up to the end-of-file record.
#include <cstdint>

inline constexpr uint32_t kWmfPlaceableKey = 0x9AC6CDD7;
inline constexpr uint32_t kWmfPlaceableSize = 22;
inline constexpr uint32_t kWmfHeaderSize = 18;
inline constexpr uint16_t kWmfHeaderWords = 9;
inline constexpr uint16_t kWmfVersion3 = 0x0300;
inline constexpr uint32_t kWmfRecordHeaderSize = 6;

// The records we play, by their function numbers. Every one that creates
// an object takes the lowest free place in the object table, those we do not
// draw with included, so that later indexes still name the right object.
enum WmfFunction : uint16_t {
    wmfEof = 0x0000,
    wmfSaveDC = 0x001E,
    wmfCreatePalette = 0x00F7,
    wmfSetBkMode = 0x0102,
    wmfSetMapMode = 0x0103,
    wmfSetRop2 = 0x0104,
    wmfSetPolyFillMode = 0x0106,
    wmfRestoreDC = 0x0127,
    wmfSelectObject = 0x012D,
    wmfSetTextAlign = 0x012E,
    wmfDibCreatePatternBrush = 0x0142,
    wmfDeleteObject = 0x01F0,
    wmfCreatePatternBrush = 0x01F9,
    wmfSetBkColor = 0x0201,
    wmfSetTextColor = 0x0209,
    wmfSetWindowOrg = 0x020B,
    wmfSetWindowExt = 0x020C,
    wmfLineTo = 0x0213,
    wmfMoveTo = 0x0214,
    wmfCreatePenIndirect = 0x02FA,
    wmfCreateFontIndirect = 0x02FB,
    wmfCreateBrushIndirect = 0x02FC,
    wmfPolygon = 0x0324,
    wmfPolyline = 0x0325,
    wmfEllipse = 0x0418,
    wmfRectangle = 0x041B,
    wmfTextOut = 0x0521,
    wmfPolyPolygon = 0x0538,
    wmfCreateRegion = 0x06FF,
    wmfExtTextOut = 0x0A32,
    wmfDibStretchBlt = 0x0B41,
    wmfStretchDib = 0x0F43,
};

// Background modes, polygon fill modes and text alignment flags.
inline constexpr uint16_t kWmfTransparent = 1;
inline constexpr uint16_t kWmfOpaque = 2;
inline constexpr uint16_t kWmfAlternate = 1;
inline constexpr uint16_t kWmfWinding = 2;
inline constexpr uint16_t kWmfAlignUpdateCurrent = 0x0001;
inline constexpr uint16_t kWmfAlignRight = 0x0002;
inline constexpr uint16_t kWmfAlignCenter = 0x0006;
inline constexpr uint16_t kWmfAlignBottom = 0x0008;
inline constexpr uint16_t kWmfAlignBaseline = 0x0018;
// ExtTextOut's options: the rectangle is filled with the background colour,
// the text is cut at the rectangle.
inline constexpr uint16_t kWmfTextOpaque = 0x0002;
inline constexpr uint16_t kWmfTextClipped = 0x0004;
// Brush styles and the colour use of a device-independent bitmap.
inline constexpr uint16_t kWmfBrushSolid = 0;
inline constexpr uint16_t kWmfBrushNull = 1;
inline constexpr uint16_t kWmfBrushHatched = 2;
inline constexpr uint16_t kWmfDibRgbColors = 0;
// Pen styles 0 to 5 are our TPenStyle's, in its order; the inside-frame pen
// draws as a solid one.
inline constexpr uint16_t kWmfPenInsideFrame = 6;
// A font's face name field, its terminating zero included.
inline constexpr uint32_t kWmfFaceSize = 32;
// A font weight from which it is bold.
inline constexpr int kWmfBoldWeight = 600;
