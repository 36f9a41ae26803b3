#pragma once
// Walks the records of a metafile in memory, checking every size, count and
// object index against its record and the file before reading, and tells a
// WmfSink what each record asks for, in logical units. Checking a file and
// playing it are one walk with different sinks, so nothing is played that
// was not checked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Types.h"

struct WmfFont {
    int Height = 0;  // logical units; negative: the characters' height, 0: the default size
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Charset = 0;
    String Face;  // UTF-8
};

// A block transfer of a device-independent bitmap: the bitmap's bytes (its
// header, colours and pixels, without a file header) lie in the file.
struct WmfBlock {
    TRect Dest;  // logical: left, top, right, bottom
    // As the file gives them: SrcY counts from the bottom of a bottom-up bitmap.
    int SrcX = 0, SrcY = 0, SrcWidth = 0, SrcHeight = 0;
    TCopyMode Rop = cmSrcCopy;
    std::span<const uint8_t> Dib;
    bool BottomUp = true;
};

struct WmfText {
    TPoint At;
    std::string Bytes;  // in the code page of the selected font's character set
    uint16_t Options = 0;
    std::optional<TRect> Box;
};

class WmfSink {
public:
    virtual ~WmfSink() = default;
    virtual void WindowOrg(TPoint) {}
    virtual void WindowExt(TPoint) {}
    virtual void BkMode(bool /*opaque*/) {}
    virtual void BkColor(TColor) {}
    virtual void TextColor(TColor) {}
    virtual void TextAlign(uint16_t) {}
    virtual void FillMode(TFillMode) {}
    virtual void Rop2(TPenMode) {}
    // Objects are told when selected, as created; selecting an object we do
    // not draw with (a palette, a region, a pattern brush) tells nothing.
    virtual void SelectPen(const TPen&) {}
    virtual void SelectBrush(const TBrush&) {}
    virtual void SelectFont(const WmfFont&) {}
    virtual void MoveTo(TPoint) {}
    virtual void LineTo(TPoint) {}
    virtual void Polyline(const std::vector<TPoint>&) {}
    virtual void Polygon(const std::vector<TPoint>&) {}
    virtual void PolyPolygon(const std::vector<std::vector<TPoint>>&) {}
    virtual void Rectangle(const TRect&) {}
    virtual void Ellipse(const TRect&) {}
    virtual void Text(const WmfText&) {}
    // index counts the bitmaps of the file from 0.
    virtual void Block(int /*index*/, const WmfBlock&) {}
    virtual void SaveDC() {}
    virtual void RestoreDC(int /*which*/) {}
};

// What the headers say. The frame is the logical rectangle the picture
// shows: the placeable header's bounds, or none when the file has no such
// header (the window then gives it).
struct WmfHeaders {
    std::optional<TRect> Frame;
    int UnitsPerInch = 0;
    int ObjectCount = 0;
    size_t FirstRecord = 0;
};

// Throws EInvalidGraphic naming sourceName for malformed headers.
WmfHeaders ReadWmfHeaders(std::span<const uint8_t> bytes, const std::string& sourceName);

// Tells sink the records up to the end-of-file record. Throws
// EInvalidGraphic naming sourceName at the first malformed record, and lets
// through what the sink throws (EInvalidGraphic too).
void WalkWmfRecords(std::span<const uint8_t> bytes, const WmfHeaders& headers, const std::string& sourceName,
                    WmfSink& sink);

// The code page of text in a font of this character set.
int WmfCodePage(int charset);

// "\"name\" is not a valid metafile: what"
[[noreturn]] void RefuseWmf(const std::string& sourceName, const String& what);
