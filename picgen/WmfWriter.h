#pragma once
// Windows metafiles written record by record: the placeable header with the
// picture's bounds and units per inch (or none), the standard header, the
// records in the order drawn, and the end-of-file record. Objects take the
// lowest free place of the table, as readers count them.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/WmfReader.h"

class WmfWriter {
public:
    // A picture of bounds (logical units), unitsPerInch of them to an inch.
    WmfWriter(const TRect& bounds, int unitsPerInch);
    // A picture without a placeable header: its window gives its size.
    WmfWriter();

    void SetWindowOrg(int x, int y);
    void SetWindowExt(int width, int height);
    void SetBkMode(bool opaque);
    void SetBkColor(TColor color);
    void SetTextColor(TColor color);
    void SetTextAlign(uint16_t align);
    void SetPolyFillMode(TFillMode mode);
    void SetRop2(TPenMode mode);

    // Each returns the object's index in the table.
    int CreatePen(TPenStyle style, int width, TColor color);
    int CreateBrush(TBrushStyle style, TColor color);
    int CreateFont(const WmfFont& font);
    void SelectObject(int index);
    void DeleteObject(int index);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // Text is UTF-8, written in the code page of the selected font.
    void TextOut(int x, int y, const String& text);
    void ExtTextOut(int x, int y, uint16_t options, std::optional<TRect> box, const String& text);
    // The whole bitmap stretched over dest (logical: left, top, right, bottom).
    void StretchDib(const TRect& dest, const Dib& dib, TCopyMode rop = cmSrcCopy);
    void DibStretchBlt(const TRect& dest, const Dib& dib, TCopyMode rop = cmSrcCopy);
    void SaveDC();
    void RestoreDC(int which);

    // Any record, its parameters given as bytes.
    void Record(uint16_t function, const std::vector<uint8_t>& parameters);
    // A record that creates an object of a kind the writer does not know;
    // returns its index.
    int RecordObject(uint16_t function, const std::vector<uint8_t>& parameters);

    // The file: headers, the records, the end-of-file record.
    std::vector<uint8_t> Bytes() const;

private:
    int TakeObject(int charset);

    std::optional<TRect> bounds_;
    int unitsPerInch_ = 0;
    std::vector<uint8_t> records_;
    uint32_t largestRecord_ = 3;
    std::vector<std::optional<int>> objects_;  // the charset of each font, -1 for other objects
    int charset_ = 0;
};

// The 16-bit words of parameters as bytes, for Record.
std::vector<uint8_t> WmfWords(const std::vector<int>& words);
