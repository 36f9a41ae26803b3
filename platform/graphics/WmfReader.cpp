/*
 * Parses the metafile format and reports what it finds to a WmfSink, so that checking and drawing
 * share one reading of the file. ReadWmfHeaders must come first: it gives the object count and the
 * offset of the first record, which WalkWmfRecords needs. RecordWalk then steps from record to
 * record by their sizes, checks the length of the parameters before reading them, and keeps the
 * table of objects that later records select by index. What is malformed ends in RefuseWmf, which
 * throws; unknown records are passed over. A walk depends only on the bytes and headers, so two
 * walks of one file number its bitmaps alike.
 */
#include "platform/graphics/WmfReader.h"

#include <algorithm>
#include <variant>

#include "platform/graphics/WmfRecords.h"
#include "platform/system/CodePages.h"
#include "platform/system/SysUtils.h"

namespace {

// Puts the value together byte by byte, low byte first, so neither alignment nor the machine's
// byte order matters: 0x34, 0x12 gives 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The upper half is widened to unsigned before the shift; as a plain int, a half of 0x8000 or more
// would overflow.
uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

// Gives nullptr for functions without a name here; Fail then prints the function's number.
const char* NameOf(uint16_t function) {
    switch (function) {
        case wmfSaveDC: return "SaveDC";
        case wmfCreatePalette: return "CreatePalette";
        case wmfSetBkMode: return "SetBkMode";
        case wmfSetRop2: return "SetROP2";
        case wmfSetPolyFillMode: return "SetPolyFillMode";
        case wmfRestoreDC: return "RestoreDC";
        case wmfSelectObject: return "SelectObject";
        case wmfSetTextAlign: return "SetTextAlign";
        case wmfDibCreatePatternBrush: return "DIBCreatePatternBrush";
        case wmfDeleteObject: return "DeleteObject";
        case wmfCreatePatternBrush: return "CreatePatternBrush";
        case wmfSetBkColor: return "SetBkColor";
        case wmfSetTextColor: return "SetTextColor";
        case wmfSetWindowOrg: return "SetWindowOrg";
        case wmfSetWindowExt: return "SetWindowExt";
        case wmfLineTo: return "LineTo";
        case wmfMoveTo: return "MoveTo";
        case wmfCreatePenIndirect: return "CreatePenIndirect";
        case wmfCreateFontIndirect: return "CreateFontIndirect";
        case wmfCreateBrushIndirect: return "CreateBrushIndirect";
        case wmfPolygon: return "Polygon";
        case wmfPolyline: return "Polyline";
        case wmfEllipse: return "Ellipse";
        case wmfRectangle: return "Rectangle";
        case wmfTextOut: return "TextOut";
        case wmfPolyPolygon: return "PolyPolygon";
        case wmfCreateRegion: return "CreateRegion";
        case wmfExtTextOut: return "ExtTextOut";
        case wmfDibStretchBlt: return "DIBStretchBlt";
        case wmfStretchDib: return "StretchDIB";
        default: return nullptr;
    }
}

// A colour reference: red, green, blue and a flag byte we leave out.
TColor ColorAt(const uint8_t* p) { return RGB(p[0], p[1], p[2]); }

// Expects 1 to 16, which Play checks before calling: 13 takes entry 12, pmCopy.
TPenMode PenModeOf(uint16_t rop2) {
    // R2_BLACK (1) to R2_WHITE (16), as TPenMode names them.
    static constexpr TPenMode kModes[] = {pmBlack,       pmNotMerge, pmMaskNotPen, pmNotCopy, pmMaskPenNot, pmNot,
                                          pmXor,         pmNotMask,  pmMask,       pmNotXor,  pmNop,        pmMergeNotPen,
                                          pmCopy,        pmMergePenNot, pmMerge,   pmWhite};
    return kModes[rop2 - 1];
}

// An object of the table: what selecting it means to a sink, or nothing for
// the kinds we do not draw with.
using WmfObject = std::variant<std::monostate, TPen, TBrush, WmfFont>;

// One pass over the records. The bytes, headers, name and sink are borrowed and must outlive it;
// the object table and the counters belong to this pass alone.
class RecordWalk {
public:
    // The table has its full size from the start, with every place empty.
    RecordWalk(std::span<const uint8_t> bytes, const WmfHeaders& headers, const std::string& name, WmfSink& sink)
        : bytes_(bytes), headers_(headers), name_(name), sink_(sink), objects_(size_t(headers.ObjectCount)) {}

    // A record's size counts 16-bit words and includes its header: 5 words are 10 bytes, 6 of
    // header and 4 of parameters. The loop ends at the end-of-file record or by an exception.
    void Run() {
        size_t offset = headers_.FirstRecord;
        for (number_ = 1;; ++number_) {
            // Kept in a member, like the number and the function, so that Fail can say which
            // record is at fault.
            offset_ = offset;
            if (offset == bytes_.size()) Refuse("it ends without its end-of-file record");
            if (bytes_.size() - offset < kWmfRecordHeaderSize)
                Refuse(Format("record %d at byte %zu is cut short inside its header", number_, offset));
            // Held in 64 bits, so doubling even the largest size cannot overflow.
            const uint64_t words = U32(&bytes_[offset]);
            function_ = U16(&bytes_[offset + 4]);
            // A size of 0 would leave the offset where it is and the loop would never end.
            if (words * 2 < kWmfRecordHeaderSize)
                Fail(Format("gives a size of %llu words, less than its own header", static_cast<unsigned long long>(words)));
            // Compared with what is left, which keeps offset from passing the end and the
            // subtraction at the next record from wrapping.
            if (words * 2 > bytes_.size() - offset)
                Fail(Format("runs past the end of the file: its %llu bytes do not fit in the %zu left",
                            static_cast<unsigned long long>(words * 2), bytes_.size() - offset));
            // Checked after the size, so this record too must fit in the file. Bytes after it are
            // not read.
            if (function_ == wmfEof) return;
            params_ = bytes_.subspan(offset + kWmfRecordHeaderSize, size_t(words * 2) - kWmfRecordHeaderSize);
            Play();
            offset += size_t(words * 2);
        }
    }

private:
    [[noreturn]] void Refuse(const String& what) const { RefuseWmf(name_, what); }

    // A failure of the record being read.
    [[noreturn]] void Fail(const String& what) const {
        const char* name = NameOf(function_);
        Refuse(name ? Format("record %d (%s) at byte %zu %s", number_, name, offset_, what.c_str())
                    : Format("record %d (function 0x%04X) at byte %zu %s", number_, function_, offset_, what.c_str()));
    }

    // The record holds at least this many bytes of parameters.
    void Need(uint64_t size) const {
        // S, U, YX, Points and StringAt read without checking, so a call to this must cover what
        // they read.
        if (params_.size() < size)
            Fail(Format("is cut short: it holds %zu bytes of parameters where %llu are needed", params_.size(),
                        static_cast<unsigned long long>(size)));
    }

    // Parameters are addressed by 16-bit word, not by byte: word 3 starts at byte 6.
    int16_t S(size_t word) const { return static_cast<int16_t>(U16(&params_[2 * word])); }
    uint16_t U(size_t word) const { return U16(&params_[2 * word]); }
    // A point written y first, as most records write them.
    TPoint YX(size_t word) const { return {S(word + 1), S(word)}; }

    // These points are written x first, unlike those YX reads. `at` is the word where the first
    // one starts.
    std::vector<TPoint> Points(size_t at, size_t count) const {
        std::vector<TPoint> points(count);
        for (size_t i = 0; i < count; ++i) points[i] = {S(at + 2 * i), S(at + 2 * i + 1)};
        return points;
    }

    // Need stands before the sink call in each case, so a record too short throws before the sink
    // hears of it.
    void Play() {
        switch (function_) {
            case wmfSetWindowOrg: Need(4), sink_.WindowOrg(YX(0)); break;
            case wmfSetWindowExt: WindowExt(); break;
            case wmfSetBkMode:
                Need(2);
                // Other values are ignored, and the mode set before stays in force.
                if (U(0) == kWmfTransparent || U(0) == kWmfOpaque) sink_.BkMode(U(0) == kWmfOpaque);
                break;
            case wmfSetBkColor: Need(4), sink_.BkColor(ColorAt(params_.data())); break;
            case wmfSetTextColor: Need(4), sink_.TextColor(ColorAt(params_.data())); break;
            case wmfSetTextAlign: Need(2), sink_.TextAlign(U(0)); break;
            case wmfSetPolyFillMode:
                Need(2);
                if (U(0) == kWmfAlternate || U(0) == kWmfWinding) sink_.FillMode(U(0) == kWmfWinding ? fmWinding : fmAlternate);
                break;
            case wmfSetRop2:
                Need(2);
                if (U(0) >= 1 && U(0) <= 16) sink_.Rop2(PenModeOf(U(0)));
                break;
            case wmfCreatePenIndirect: Create(Pen()); break;
            case wmfCreateBrushIndirect: Create(Brush()); break;
            case wmfCreateFontIndirect: Create(Font()); break;
            // These take a place in the table though nothing is drawn with them; without it,
            // objects created later would land at other indexes than the file expects.
            case wmfCreatePalette:
            case wmfCreatePatternBrush:
            case wmfDibCreatePatternBrush:
            case wmfCreateRegion: Create(std::monostate{}); break;
            case wmfSelectObject: Select(); break;
            // Deleting an empty place does nothing, but an index outside the table is refused.
            case wmfDeleteObject: Need(2), Object(U(0)).reset(); break;
            case wmfMoveTo: Need(4), sink_.MoveTo(YX(0)); break;
            case wmfLineTo: Need(4), sink_.LineTo(YX(0)); break;
            case wmfPolyline:
            case wmfPolygon: Poly(); break;
            case wmfPolyPolygon: PolyPolygon(); break;
            // The file writes the sides in reverse: bottom, right, top, left.
            case wmfRectangle: Need(8), sink_.Rectangle(Rect(S(3), S(2), S(1), S(0))); break;
            case wmfEllipse: Need(8), sink_.Ellipse(Rect(S(3), S(2), S(1), S(0))); break;
            case wmfTextOut: TextOut(); break;
            case wmfExtTextOut: ExtTextOut(); break;
            case wmfStretchDib: StretchDib(); break;
            case wmfDibStretchBlt: DibStretchBlt(); break;
            case wmfSaveDC: sink_.SaveDC(); break;
            case wmfRestoreDC: Need(2), sink_.RestoreDC(S(0)); break;
            default: break;  // records we do not play are passed by their size
        }
    }

    void WindowExt() {
        Need(4);
        const TPoint ext = YX(0);
        // Mapping divides by both extents, so zero is refused here; negative ones pass and mirror
        // the axis.
        if (ext.x == 0 || ext.y == 0) Fail(Format("sets a window of %d × %d units, which has no area", ext.x, ext.y));
        sink_.WindowExt(ext);
    }

    TPen Pen() const {
        Need(10);
        TPen pen;
        // Only the low four bits tell the line style; the rest is masked off before comparing.
        const uint16_t style = U(0) & 0x000F;
        pen.Style = style <= psClear ? TPenStyle(style) : psSolid;  // the inside-frame pen and those we lack draw solid
        // Negating an int16_t is done in int, so -32768 becomes 32768 without overflow.
        pen.Width = S(1) < 0 ? -S(1) : S(1);
        pen.Color = ColorAt(&params_[6]);
        return pen;
    }

    TBrush Brush() const {
        Need(8);
        TBrush brush;
        // A hatched brush fills with its colour: our canvas has no hatching.
        brush.Style = U(0) == kWmfBrushNull ? bsClear : bsSolid;
        // The colour follows the style word directly, at byte 2.
        brush.Color = ColorAt(&params_[2]);
        return brush;
    }

    WmfFont Font() const {
        // The face begins after five words and eight single bytes: 5 * 2 + 8 = 18. A record that
        // stops there is accepted and gives an empty name.
        constexpr size_t kFaceAt = 18;
        Need(kFaceAt);
        WmfFont font;
        font.Height = S(0);
        font.Weight = S(4);
        font.Italic = params_[10] != 0;
        font.Underline = params_[11] != 0;
        font.StrikeOut = params_[12] != 0;
        font.Charset = params_[13];
        std::string face;
        // The name ends at a zero byte, at its greatest length or at the end of the record,
        // whichever comes first, so a terminator is not required.
        for (size_t i = kFaceAt; i < params_.size() && i < kFaceAt + kWmfFaceSize && params_[i] != 0; ++i)
            face += char(params_[i]);
        // The charset must be read before this, since it decides how the bytes of the name are
        // decoded.
        font.Face = CodePageToUtf8(face, WmfCodePage(font.Charset));
        return font;
    }

    // Refuses an index outside the table but may return an empty place; the caller decides whether
    // that matters.
    std::optional<WmfObject>& Object(uint16_t index) {
        if (index >= objects_.size())
            Fail(Format("names object %u, beyond the table of %zu objects the header declares", index, objects_.size()));
        return objects_[index];
    }

    // The file does not state an index: an object takes the lowest free place. With 0, 1 and 2
    // filled and 1 deleted, the next object becomes 1.
    void Create(WmfObject object) {
        for (std::optional<WmfObject>& place : objects_)
            if (!place) {
                place = std::move(object);
                return;
            }
        // Reached only when no place was free; the table does not grow beyond the header's count.
        Fail(Format("creates an object where the table of %zu objects the header declares is full", objects_.size()));
    }

    void Select() {
        Need(2);
        const std::optional<WmfObject>& object = Object(U(0));
        if (!object) Fail(Format("selects object %u, which does not exist", U(0)));
        // An object of a kind we do not draw with matches none of these, so the sink hears nothing
        // and keeps its present pen, brush and font.
        if (const auto* pen = std::get_if<TPen>(&*object)) sink_.SelectPen(*pen);
        else if (const auto* brush = std::get_if<TBrush>(&*object)) sink_.SelectBrush(*brush);
        else if (const auto* font = std::get_if<WmfFont>(&*object)) sink_.SelectFont(*font);
    }

    void Poly() {
        Need(2);
        const size_t count = U(0);
        // The count can be read only after the first Need, and it sets the second: 3 points need 2
        // + 12 = 14 bytes.
        Need(2 + 4 * uint64_t(count));
        if (count == 0) return;
        const std::vector<TPoint> points = Points(1, count);
        if (function_ == wmfPolygon) sink_.Polygon(points);
        else sink_.Polyline(points);
    }

    // The number of polygons comes first, then a point count for each, then the points of all of
    // them in a row. Each Need covers the part that tells how long the next one is.
    void PolyPolygon() {
        Need(2);
        const size_t polygons = U(0);
        Need(2 + 2 * uint64_t(polygons));
        uint64_t total = 0;
        for (size_t i = 0; i < polygons; ++i) total += U(1 + i);
        // Two polygons of 3 and 4 points need 2 + 4 + 28 = 34 bytes.
        Need(2 + 2 * uint64_t(polygons) + 4 * total);
        std::vector<std::vector<TPoint>> rings;
        // Counted in words: with two polygons the points start at word 3, and after a first ring
        // of 3 points the second starts at word 9.
        size_t at = 1 + polygons;
        for (size_t i = 0; i < polygons; ++i) {
            const size_t count = U(1 + i);
            rings.push_back(Points(at, count));
            at += 2 * count;
        }
        sink_.PolyPolygon(rings);
    }

    // Takes a byte offset, unlike the word readers. The length is explicit, so zero bytes within
    // the text are kept.
    std::string StringAt(size_t byte, size_t length) const {
        return std::string(reinterpret_cast<const char*>(params_.data()) + byte, length);
    }

    void TextOut() {
        Need(2);
        const size_t length = U(0);
        // The string is filled up to a whole word, and the point follows it. Five characters take
        // 6 bytes, so the record needs 2 + 6 + 4 = 12 and the point is at word 1 + 3 = 4.
        const size_t padded = (length + 1) / 2 * 2;
        Need(2 + padded + 4);
        WmfText text;
        text.Bytes = StringAt(2, length);
        text.At = YX(1 + padded / 2);
        sink_.Text(text);
    }

    void ExtTextOut() {
        Need(8);
        WmfText text;
        text.At = YX(0);
        const size_t length = U(2);
        text.Options = U(3);
        size_t at = 8;
        // The box is present only when one of these options is set; otherwise the string starts at
        // once, at byte 8 instead of 16.
        if (text.Options & (kWmfTextOpaque | kWmfTextClipped)) {
            Need(16);
            text.Box = Rect(S(4), S(5), S(6), S(7));
            at = 16;
        }
        // Only the characters themselves are required; bytes after them, such as spacing between
        // characters, are not read.
        Need(at + length);
        text.Bytes = StringAt(at, length);
        sink_.Text(text);
    }

    // The bitmap of a block transfer, from `at` to the end of the record.
    void TakeDib(WmfBlock& block, size_t at) const {
        constexpr size_t kCoreHeader = 12;
        // Twelve bytes are the smallest bitmap header, and enough for the height field of the
        // longer one, at bytes 8 to 11, to be read below.
        Need(at + kCoreHeader);
        // A view into the file's bytes, not a copy, so it lasts only as long as they do.
        block.Dib = params_.subspan(at);
        // Rows run bottom-up but in an info header with a negative height.
        block.BottomUp = U32(block.Dib.data()) == kCoreHeader || static_cast<int32_t>(U32(block.Dib.data() + 8)) > 0;
    }

    void StretchDib() {
        // The raster operation takes 4 bytes, the colour usage 2 and eight coordinates 16, which
        // makes 22.
        constexpr size_t kDibAt = 22;
        Need(kDibAt);
        // Returns before the block is numbered, so it leaves no gap in the numbers that find the
        // decoded bitmaps.
        if (U(2) != kWmfDibRgbColors) return;  // colours taken from a palette we do not keep
        TakeBlock(3, kDibAt);
    }

    void DibStretchBlt() {
        // As in StretchDib but without the word for colour usage: 4 + 16 = 20.
        constexpr size_t kDibAt = 20;
        constexpr size_t kWithoutBitmap = 22;  // the form that only paints with the brush
        if (params_.size() == kWithoutBitmap) return;
        TakeBlock(2, kDibAt);
    }

    // Both stretching transfers: the raster operation first, then from word
    // `sourceAt` the source's height, width, top and left, the destination's
    // the same way, and the bitmap at `dibAt`.
    void TakeBlock(size_t sourceAt, size_t dibAt) {
        Need(dibAt);
        WmfBlock block;
        block.Rop = U32(params_.data());
        block.SrcHeight = S(sourceAt), block.SrcWidth = S(sourceAt + 1);
        block.SrcY = S(sourceAt + 2), block.SrcX = S(sourceAt + 3);
        // The file gives height, width, top, left, so the words are taken backwards for left, top,
        // width, height.
        block.Dest = Bounds(S(sourceAt + 7), S(sourceAt + 6), S(sourceAt + 5), S(sourceAt + 4));
        TakeDib(block, dibAt);
        // The number goes up only for blocks handed to the sink, so it equals the bitmap's place
        // in WmfPicture::Bitmaps.
        sink_.Block(blocks_++, block);
    }

    std::span<const uint8_t> bytes_;
    const WmfHeaders& headers_;
    const std::string& name_;
    WmfSink& sink_;
    // An empty optional is a free place; one holding monostate is taken by an object that is not
    // drawn with.
    std::vector<std::optional<WmfObject>> objects_;
    int blocks_ = 0;
    int number_ = 0;
    size_t offset_ = 0;
    uint16_t function_ = 0;
    std::span<const uint8_t> params_;
};

}  // namespace

// Used for face names here and for text in the player, so both decode alike. Charsets other than
// the Russian one are read as Western.
int WmfCodePage(int charset) {
    constexpr int kRussianCharset = 204;
    return charset == kRussianCharset ? kCyrillicCodePage : kWesternCodePage;
}

// Does not return: callers go on as though the condition they tested no longer holds.
void RefuseWmf(const std::string& sourceName, const String& what) {
    throw EInvalidGraphic(Format("\"%s\" is not a valid metafile: %s", sourceName.c_str(), what.c_str()));
}

// Reads the optional placeable header, then the standard one behind it. FirstRecord serves first
// as the place of the standard header and on return as that of the first record.
WmfHeaders ReadWmfHeaders(std::span<const uint8_t> bytes, const std::string& sourceName) {
    WmfHeaders headers;
    if (bytes.size() >= 4 && U32(bytes.data()) == kWmfPlaceableKey) {
        if (bytes.size() < kWmfPlaceableSize) RefuseWmf(sourceName, "the file ends inside its placeable header");
        uint16_t sum = 0;
        // The checksum is the exclusive or of the ten words before it, bytes 0 to 19; it stands
        // itself at byte 20.
        for (size_t i = 0; i < 10; ++i) sum ^= U16(&bytes[2 * i]);
        if (sum != U16(&bytes[20]))
            RefuseWmf(sourceName, Format("the checksum of its placeable header is 0x%04X where its words give 0x%04X",
                                         U16(&bytes[20]), sum));
        // Bounds are signed 16-bit values, so a picture may lie left of or above the origin.
        const auto at = [&](size_t i) { return int(static_cast<int16_t>(U16(&bytes[i]))); };
        const int left = at(6), top = at(8), right = at(10), bottom = at(12);
        // Corners may come in either order; sorting them gives a width and height of zero or more.
        headers.Frame = Rect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
        headers.UnitsPerInch = U16(&bytes[14]);
        // The units divide when the picture's size is worked out, so zero is refused here.
        if (headers.UnitsPerInch == 0) RefuseWmf(sourceName, "its placeable header counts 0 units to an inch");
        headers.FirstRecord = kWmfPlaceableSize;
    }
    const size_t h = headers.FirstRecord;
    // With a placeable header the length was checked above, so this unsigned subtraction does not
    // wrap.
    if (bytes.size() - h < kWmfHeaderSize) RefuseWmf(sourceName, "the file is too short for a metafile header");
    const uint16_t type = U16(&bytes[h]), words = U16(&bytes[h + 2]), version = U16(&bytes[h + 4]);
    if ((type != 1 && type != 2) || words != kWmfHeaderWords) RefuseWmf(sourceName, "it is not a metafile");
    if (version != 0x0100 && version != kWmfVersion3)
        RefuseWmf(sourceName, Format("its version 0x%04X is not 0x0100 or 0x0300", version));
    headers.ObjectCount = U16(&bytes[h + 10]);
    headers.FirstRecord = h + kWmfHeaderSize;
    return headers;
}

// Each call makes its own RecordWalk, so the object table and the block numbers start afresh.
void WalkWmfRecords(std::span<const uint8_t> bytes, const WmfHeaders& headers, const std::string& sourceName,
                    WmfSink& sink) {
    RecordWalk(bytes, headers, sourceName, sink).Run();
}
