/*
 * Turns drawing calls into the bytes of a Windows metafile. Each call packs its parameters and
 * hands them to Record, which appends them to records_ and keeps track of the largest record. The
 * calls that create objects also claim a place in objects_, and selecting a font there sets the
 * charset used to encode later text, so a font must be selected before its text is written. Bytes
 * wraps the collected records in headers whose sizes and counts are known only by then.
 */
#include "picgen/WmfWriter.h"

#include <algorithm>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/WmfRecords.h"
#include "platform/system/CodePages.h"

namespace {

// Low byte first, as metafiles store words: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped, and negative coordinates come out in two's complement, -2 as FE FF.
void Put16(std::vector<uint8_t>& out, int value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, int(value & 0xFFFF));
    Put16(out, int(value >> 16));
}

// Four bytes in the order red, green, blue, zero, unlike the blue-first entries of a bitmap's
// palette.
void PutColor(std::vector<uint8_t>& out, TColor color) {
    out.insert(out.end(), {GetRValue(color), GetGValue(color), GetBValue(color), 0});
}

// Points go out x first, whereas the single coordinates of records such as MoveTo go out y first.
void PutPoints(std::vector<uint8_t>& out, const std::vector<TPoint>& points) {
    for (const TPoint& p : points) Put16(out, p.x), Put16(out, p.y);
}

// A string's bytes, padded to whole words.
void PutPadded(std::vector<uint8_t>& out, const std::string& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    if (bytes.size() % 2) out.push_back(0);
}

// The R2_* number of a pen mode.
int Rop2Of(TPenMode mode) {
    // Indexed by the numeric value of the pen mode, so the table must keep the order of TPenMode.
    // The fifth entry, 13, is R2_COPYPEN.
    static constexpr int kRop2[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    return kRop2[mode];
}

// A bitmap as metafiles hold it: a BMP file without its file header.
std::vector<uint8_t> PackedDib(const Dib& dib) {
    constexpr size_t kFileHeaderSize = 14;
    const std::vector<uint8_t> file = EncodeBmp(dib);
    // What remains is the info header, any colour table and the pixels.
    return {file.begin() + kFileHeaderSize, file.end()};
}

}  // namespace

std::vector<uint8_t> WmfWords(const std::vector<int>& words) {
    std::vector<uint8_t> out;
    for (const int w : words) Put16(out, w);
    return out;
}

WmfWriter::WmfWriter(const TRect& bounds, int unitsPerInch) : bounds_(bounds), unitsPerInch_(unitsPerInch) {}
WmfWriter::WmfWriter() = default;

// The size counts 16-bit words and includes the size field and the function number. Four parameter
// bytes give (6 + 4 + 1) / 2 = 5 words; five bytes give 6, the last half filled by the zero byte
// pushed below.
void WmfWriter::Record(uint16_t function, const std::vector<uint8_t>& parameters) {
    const uint32_t words = uint32_t((kWmfRecordHeaderSize + parameters.size() + 1) / 2);
    Put32(records_, words);
    Put16(records_, function);
    records_.insert(records_.end(), parameters.begin(), parameters.end());
    if (parameters.size() % 2) records_.push_back(0);
    largestRecord_ = std::max(largestRecord_, words);
}

int WmfWriter::RecordObject(uint16_t function, const std::vector<uint8_t>& parameters) {
    Record(function, parameters);
    // The place is marked -1, so selecting this object leaves the text charset alone.
    return TakeObject(-1);
}

// The format stores parameters last argument first, hence y before x and height before width here
// and in the calls below.
void WmfWriter::SetWindowOrg(int x, int y) { Record(wmfSetWindowOrg, WmfWords({y, x})); }
void WmfWriter::SetWindowExt(int width, int height) { Record(wmfSetWindowExt, WmfWords({height, width})); }
void WmfWriter::SetBkMode(bool opaque) { Record(wmfSetBkMode, WmfWords({opaque ? kWmfOpaque : kWmfTransparent, 0})); }
void WmfWriter::SetTextAlign(uint16_t align) { Record(wmfSetTextAlign, WmfWords({align, 0})); }
void WmfWriter::SetRop2(TPenMode mode) { Record(wmfSetRop2, WmfWords({Rop2Of(mode), 0})); }

void WmfWriter::SetPolyFillMode(TFillMode mode) {
    Record(wmfSetPolyFillMode, WmfWords({mode == fmWinding ? kWmfWinding : kWmfAlternate, 0}));
}

void WmfWriter::SetBkColor(TColor color) {
    std::vector<uint8_t> p;
    PutColor(p, color);
    Record(wmfSetBkColor, p);
}

void WmfWriter::SetTextColor(TColor color) {
    std::vector<uint8_t> p;
    PutColor(p, color);
    Record(wmfSetTextColor, p);
}

// An empty optional marks a free place. With objects 0, 1 and 2 alive, deleting 1 makes the next
// creation return 1. The table never shrinks, so its size is the largest number of places ever in
// use, which the header needs.
int WmfWriter::TakeObject(int charset) {
    auto free = std::find(objects_.begin(), objects_.end(), std::nullopt);
    // The iterator is taken from insert because growing the vector invalidates the old one.
    if (free == objects_.end()) free = objects_.insert(objects_.end(), std::nullopt);
    *free = charset;
    return int(free - objects_.begin());
}

int WmfWriter::CreatePen(TPenStyle style, int width, TColor color) {
    // The width is stored as a point whose second half is unused. The style is written as the
    // enumeration's own number.
    std::vector<uint8_t> p = WmfWords({style, width, 0});
    PutColor(p, color);
    Record(wmfCreatePenIndirect, p);
    return TakeObject(-1);
}

int WmfWriter::CreateBrush(TBrushStyle style, TColor color) {
    // Only two kinds are written: bsClear becomes the null brush and any other style a solid one.
    std::vector<uint8_t> p = WmfWords({style == bsClear ? kWmfBrushNull : kWmfBrushSolid});
    PutColor(p, color);
    Put16(p, 0);
    Record(wmfCreateBrushIndirect, p);
    return TakeObject(-1);
}

int WmfWriter::CreateFont(const WmfFont& font) {
    // The three zeros are width, escapement and orientation, left at their defaults, as are the
    // four zero bytes after the charset.
    std::vector<uint8_t> p = WmfWords({font.Height, 0, 0, 0, font.Weight});
    p.insert(p.end(), {uint8_t(font.Italic), uint8_t(font.Underline), uint8_t(font.StrikeOut), uint8_t(font.Charset),
                       0, 0, 0, 0});
    std::string face = Utf8ToCodePage(font.Face, WmfCodePage(font.Charset));
    // Cut after the conversion, since the limit counts bytes in the font's code page, and one byte
    // short of it so that the closing zero still fits.
    face.resize(kWmfFaceSize - 1 < face.size() ? kWmfFaceSize - 1 : face.size());
    face += '\0';
    PutPadded(p, face);
    Record(wmfCreateFontIndirect, p);
    return TakeObject(font.Charset);
}

void WmfWriter::SelectObject(int index) {
    Record(wmfSelectObject, WmfWords({index}));
    // Only a font, whose entry is 0 or more, changes the charset. Pens, brushes, freed places and
    // indices outside the table leave it as it was.
    if (index >= 0 && size_t(index) < objects_.size() && objects_[size_t(index)] && *objects_[size_t(index)] >= 0)
        charset_ = *objects_[size_t(index)];
}

void WmfWriter::DeleteObject(int index) {
    Record(wmfDeleteObject, WmfWords({index}));
    // The place becomes free for the next creation, but charset_ stays, so later text is still
    // encoded as before.
    if (index >= 0 && size_t(index) < objects_.size()) objects_[size_t(index)].reset();
}

void WmfWriter::MoveTo(int x, int y) { Record(wmfMoveTo, WmfWords({y, x})); }
void WmfWriter::LineTo(int x, int y) { Record(wmfLineTo, WmfWords({y, x})); }

void WmfWriter::Polyline(const std::vector<TPoint>& points) {
    std::vector<uint8_t> p = WmfWords({int(points.size())});
    PutPoints(p, points);
    Record(wmfPolyline, p);
}

void WmfWriter::Polygon(const std::vector<TPoint>& points) {
    std::vector<uint8_t> p = WmfWords({int(points.size())});
    PutPoints(p, points);
    Record(wmfPolygon, p);
}

void WmfWriter::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    std::vector<uint8_t> p = WmfWords({int(polygons.size())});
    // The point counts of all polygons come first and then all the points, which is why there are
    // two loops.
    for (const auto& points : polygons) Put16(p, int(points.size()));
    for (const auto& points : polygons) PutPoints(p, points);
    Record(wmfPolyPolygon, p);
}

void WmfWriter::Rectangle(int left, int top, int right, int bottom) {
    Record(wmfRectangle, WmfWords({bottom, right, top, left}));
}

void WmfWriter::Ellipse(int left, int top, int right, int bottom) {
    Record(wmfEllipse, WmfWords({bottom, right, top, left}));
}

void WmfWriter::TextOut(int x, int y, const String& text) {
    const std::string bytes = Utf8ToCodePage(text, WmfCodePage(charset_));
    // The length is that of the converted bytes and leaves out the padding. The position follows
    // the string here, while ExtTextOut puts it in front.
    std::vector<uint8_t> p = WmfWords({int(bytes.size())});
    PutPadded(p, bytes);
    Put16(p, y), Put16(p, x);
    Record(wmfTextOut, p);
}

void WmfWriter::ExtTextOut(int x, int y, uint16_t options, std::optional<TRect> box, const String& text) {
    const std::string bytes = Utf8ToCodePage(text, WmfCodePage(charset_));
    std::vector<uint8_t> p = WmfWords({y, x, int(bytes.size()), options});
    // The box is written left to right, not reversed, and only when given; the caller must set the
    // option bits that announce it to a reader.
    if (box) Put16(p, box->Left), Put16(p, box->Top), Put16(p, box->Right), Put16(p, box->Bottom);
    PutPadded(p, bytes);
    Record(wmfExtTextOut, p);
}

void WmfWriter::StretchDib(const TRect& dest, const Dib& dib, TCopyMode rop) {
    std::vector<uint8_t> p;
    Put32(p, rop);
    // Source height and width, the source origin 0, 0, then the destination's size and corner,
    // each pair vertical first. DibStretchBlt writes the same list without the leading colour
    // usage word.
    const std::vector<uint8_t> words = WmfWords({kWmfDibRgbColors, dib.height, dib.width, 0, 0, dest.Height(),
                                                 dest.Width(), dest.Top, dest.Left});
    p.insert(p.end(), words.begin(), words.end());
    const std::vector<uint8_t> bitmap = PackedDib(dib);
    p.insert(p.end(), bitmap.begin(), bitmap.end());
    Record(wmfStretchDib, p);
}

void WmfWriter::DibStretchBlt(const TRect& dest, const Dib& dib, TCopyMode rop) {
    std::vector<uint8_t> p;
    Put32(p, rop);
    const std::vector<uint8_t> words =
        WmfWords({dib.height, dib.width, 0, 0, dest.Height(), dest.Width(), dest.Top, dest.Left});
    p.insert(p.end(), words.begin(), words.end());
    const std::vector<uint8_t> bitmap = PackedDib(dib);
    p.insert(p.end(), bitmap.begin(), bitmap.end());
    Record(wmfDibStretchBlt, p);
}

void WmfWriter::SaveDC() { Record(wmfSaveDC, {}); }
void WmfWriter::RestoreDC(int which) { Record(wmfRestoreDC, WmfWords({which})); }

std::vector<uint8_t> WmfWriter::Bytes() const {
    std::vector<uint8_t> out;
    if (bounds_) {
        Put32(out, kWmfPlaceableKey);
        Put16(out, 0);
        Put16(out, bounds_->Left), Put16(out, bounds_->Top), Put16(out, bounds_->Right), Put16(out, bounds_->Bottom);
        Put16(out, unitsPerInch_);
        Put32(out, 0);
        uint16_t sum = 0;
        // The checksum is the exclusive or of the ten words before it, so it has to be taken while
        // out holds just these 20 bytes.
        for (size_t i = 0; i < out.size(); i += 2) sum ^= uint16_t(out[i] | out[i + 1] << 8);
        Put16(out, sum);
    }
    const uint32_t eofWords = 3;
    // The length covers the standard header, the records and the closing record, but not the
    // placeable header. largestRecord_ starts at 3, the closing record's size, so a file without
    // drawing still has the right maximum.
    const uint32_t words = kWmfHeaderWords + uint32_t(records_.size() / 2) + eofWords;
    Put16(out, 1);
    Put16(out, kWmfHeaderWords);
    Put16(out, kWmfVersion3);
    Put32(out, words);
    Put16(out, int(objects_.size()));
    Put32(out, largestRecord_);
    Put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    Put32(out, eofWords);
    Put16(out, wmfEof);
    return out;
}
