/*
 * Moves pixels between bitmaps of different depths by reducing each to a number, combining the
 * numbers and storing the result at the destination's depth. A block transfer first clips its
 * area, then offers it to three row loops for 32-bit destinations; what they refuse goes pixel by
 * pixel through Get, ValueMap, ApplyRop and Set. Stretching and transparent copies share that
 * slower path. Get, Set and the row loops check no bounds, so the callers here must clip
 * beforehand. FromColor and ToColor link values to colours and hold the palette rules.
 */
#include "platform/graphics/PixelOps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/graphics/Rects.h"

namespace pixels {

namespace {

// Bits 16 to 23 of each code form the truth table Rop3 reads. For kSrcCopy this is 0xCC, with bits
// 2, 3, 6 and 7 set: exactly the rows where the source is 1, so the result is the source.
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kSrcAnd = 0x008800C6;
constexpr uint32_t kSrcPaint = 0x00EE0086;
constexpr uint32_t kSrcInvert = 0x00660046;

uint32_t QuadToValue(const TRGBQuad& q) {
    return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

bool Indexed(const Dib& dib) { return dib.bitsPerPixel <= 8; }

// The palette entries a pixel value can name: a longer palette's rest is unreachable.
size_t ReachableEntries(const Dib& dib) {
    // The inner min keeps the shift at 8 or less. A 4-bit bitmap with 20 palette entries gives 16,
    // one with 10 entries gives 10.
    return std::min(dib.palette.size(), size_t(1) << std::min(dib.bitsPerPixel, 8));
}

// Maps source values to destination values, with a table for indexed sources.
class ValueMap {
public:
    // The table has a slot for every index the source depth can express, so lookups need no range
    // check; slots past the palette stay 0. The map keeps a reference to dst, which must outlive
    // it.
    ValueMap(const Dib& src, const Dib& dst) : dst_(dst) {
        if (Indexed(src)) {
            const bool samePalette = Indexed(dst) && src.palette == dst.palette;
            table_.resize(size_t(1) << src.bitsPerPixel, 0);
            for (size_t i = 0; i < table_.size(); ++i) {
                // Equal palettes keep the index itself. Going through the colour would turn the
                // second of two identical entries into the first.
                if (samePalette) table_[i] = uint32_t(i);
                else if (i < src.palette.size()) table_[i] = FromColor(dst, ToColor(src, uint32_t(i)));
            }
        }
        direct_ = !Indexed(src) && !Indexed(dst);
    }
    uint32_t operator()(uint32_t v) {
        if (!table_.empty()) return table_[v];
        if (direct_) return v;
        // The nearest-colour search walks the palette, so its result is kept and runs once per
        // distinct source value.
        auto [it, fresh] = cache_.try_emplace(v, 0);
        if (fresh) it->second = FromColor(dst_, RGB(v >> 16, v >> 8, v));
        return it->second;
    }

private:
    const Dib& dst_;
    std::vector<uint32_t> table_;
    std::unordered_map<uint32_t, uint32_t> cache_;
    bool direct_ = false;
};

// The four named cases give what Rop3 would compute, without its loop. For kSrcInvert the table
// byte is 0x66, which selects s & ~d and ~s & d whatever the pattern, and that is d ^ s.
uint32_t ApplyRop(uint32_t rop, uint32_t p, uint32_t s, uint32_t d) {
    switch (rop) {
        case kSrcCopy: return s;
        case kSrcAnd: return d & s;
        case kSrcPaint: return d | s;
        case kSrcInvert: return d ^ s;
        default: return Rop3(rop, p, s, d);
    }
}

// Straight 32-bit loops for the transfers sprites use on every frame.
bool Blt32(Dib& dst, int dx, int dy, const Dib& src, int sx, int sy, int w, int h, uint32_t rop) {
    // False means nothing was drawn and Blt must try another way. The coordinates have to be
    // clipped already, as the loops below trust them.
    if (dst.bitsPerPixel != 32 || src.bitsPerPixel != 32) return false;
    if (rop != kSrcCopy && rop != kSrcAnd && rop != kSrcPaint) return false;
    for (int row = 0; row < h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(dst.Row(dy + row)) + dx;
        const auto* s = reinterpret_cast<const uint32_t*>(src.Row(sy + row)) + sx;
        // Whole 32-bit words are moved here, fourth byte included, whereas Set stores that byte as
        // 0.
        if (rop == kSrcCopy) std::memmove(d, s, size_t(w) * 4);
        else if (rop == kSrcAnd) for (int i = 0; i < w; ++i) d[i] &= s[i];
        else for (int i = 0; i < w; ++i) d[i] |= s[i];
    }
    return true;
}

// 24-bit pictures onto 32-bit surfaces: three bytes become a value with its fourth byte 0.
bool Blt24To32(Dib& dst, int dx, int dy, const Dib& src, int sx, int sy, int w, int h, uint32_t rop) {
    if (dst.bitsPerPixel != 32 || src.bitsPerPixel != 24) return false;
    // These three operations ignore the pattern, which is why the row loops take none.
    if (rop != kSrcCopy && rop != kSrcAnd && rop != kSrcPaint) return false;
    for (int row = 0; row < h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(dst.Row(dy + row)) + dx;
        const uint8_t* p = src.Row(sy + row) + 3 * sx;
        // One loop per operation, so the row runs without a choice per pixel.
        const auto value = [p](int i) {
            // Bytes lie in the order blue, green, red: 0x10, 0x20, 0x30 become 0x00302010.
            const uint8_t* q = p + 3 * i;
            return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16;
        };
        if (rop == kSrcCopy) for (int i = 0; i < w; ++i) d[i] = value(i);
        else if (rop == kSrcAnd) for (int i = 0; i < w; ++i) d[i] &= value(i);
        else for (int i = 0; i < w; ++i) d[i] |= value(i);
    }
    return true;
}

// Indexed pictures onto 32-bit surfaces: a colour table and straight row loops.
bool BltIndexedTo32(Dib& dst, int dx, int dy, const Dib& src, int sx, int sy, int w, int h, uint32_t rop) {
    if (dst.bitsPerPixel != 32 || !Indexed(src)) return false;
    if (rop != kSrcCopy && rop != kSrcAnd && rop != kSrcPaint) return false;
    // Indexes without a palette entry keep the value 0, matching ToColor: they copy as black,
    // clear under kSrcAnd and change nothing under kSrcPaint.
    uint32_t table[256] = {};
    for (size_t i = 0; i < ReachableEntries(src); ++i) table[i] = QuadToValue(src.palette[i]);
    for (int row = 0; row < h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(dst.Row(dy + row)) + dx;
        const uint8_t* line = src.Row(sy + row);
        for (int i = 0; i < w; ++i) {
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 is the low half of
            // byte 1; at 1 bit, x = 10 is byte 1 shifted right by 5.
            const int x = sx + i;
            uint32_t index;
            if (src.bitsPerPixel == 8) index = line[x];
            else if (src.bitsPerPixel == 4) index = (x & 1) ? line[x >> 1] & 0x0F : line[x >> 1] >> 4;
            else index = (line[x >> 3] >> (7 - (x & 7))) & 1;
            const uint32_t v = table[index];
            if (rop == kSrcCopy) d[i] = v;
            else if (rop == kSrcAnd) d[i] &= v;
            else d[i] |= v;
        }
    }
    return true;
}

}  // namespace

// The caller guarantees that x and y lie inside the bitmap. At 32 bits the fourth byte comes back
// as stored, so users mask it or go through ToColor.
uint32_t Get(const Dib& dib, int x, int y) {
    const uint8_t* row = dib.Row(y);
    switch (dib.bitsPerPixel) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        case 8: return row[x];
        case 24: return (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
        default: return reinterpret_cast<const uint32_t*>(row)[x];
    }
}

// Below 8 bits several pixels share a byte, so the neighbours' bits are read and written back. At
// 1 bit, x = 10 touches only mask 0x20 of byte 1. Bits of v beyond the depth are dropped.
void Set(Dib& dib, int x, int y, uint32_t v) {
    uint8_t* row = dib.Row(y);
    switch (dib.bitsPerPixel) {
        case 1: {
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            row[x >> 3] = (v & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
            break;
        }
        case 4:
            row[x >> 1] = (x & 1) ? ((row[x >> 1] & 0xF0) | (v & 0x0F)) : ((row[x >> 1] & 0x0F) | ((v & 0x0F) << 4));
            break;
        case 8: row[x] = uint8_t(v); break;
        case 24:
            row[3 * x] = uint8_t(v);
            row[3 * x + 1] = uint8_t(v >> 8);
            row[3 * x + 2] = uint8_t(v >> 16);
            break;
        default: reinterpret_cast<uint32_t*>(row)[x] = v & 0x00FFFFFF; break;
    }
}

// A 4-bit bitmap gives 15. Results of Rop3 need this mask because its complements also set bits
// above the pixel's depth.
uint32_t ValueMask(const Dib& dib) {
    return Indexed(dib) ? (1u << dib.bitsPerPixel) - 1 : 0x00FFFFFFu;
}

// True-colour depths only reorder the channels; indexed ones search for the smallest squared
// distance. An empty palette yields 0.
uint32_t FromColor(const Dib& dib, TColor c) {
    if (!Indexed(dib)) return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    uint32_t best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < ReachableEntries(dib); ++i) {
        const TRGBQuad& q = dib.palette[i];
        const long dr = long(q.rgbRed) - GetRValue(c), dg = long(q.rgbGreen) - GetGValue(c),
                   db = long(q.rgbBlue) - GetBValue(c);
        const long distance = dr * dr + dg * dg + db * db;
        // A negative bestDistance means no entry has been looked at yet. The strict comparison
        // lets the lowest index win a tie.
        if (bestDistance < 0 || distance < bestDistance) {
            best = uint32_t(i);
            bestDistance = distance;
            if (distance == 0) break;
        }
    }
    return best;
}

// An index past the palette reads as black instead of reaching outside the vector. For true colour
// the byte casts discard the fourth byte.
TColor ToColor(const Dib& dib, uint32_t v) {
    if (Indexed(dib)) {
        if (v >= dib.palette.size()) return 0;
        const TRGBQuad& q = dib.palette[v];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return RGB(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

uint32_t Rop3(uint32_t code, uint32_t p, uint32_t s, uint32_t d) {
    // Each of the eight table bits stands for one combination of pattern (4), source (2) and
    // destination (1). With p = 0, s = 1, d = 1 the row is 3, and the result bit is bit 3 of the
    // index.
    const uint32_t index = (code >> 16) & 0xFF;
    uint32_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(index & (1u << bit))) continue;
        const uint32_t pp = (bit & 4) ? p : ~p;
        const uint32_t ss = (bit & 2) ? s : ~s;
        const uint32_t dd = (bit & 1) ? d : ~d;
        result |= pp & ss & dd;
    }
    return result;
}

uint32_t Rop2(int mix, uint32_t p, uint32_t d) {
    // The mode less one is a four-row truth table. Mode 7 gives 6, so rows 4 and 2 apply: p & ~d
    // or ~p & d, an exclusive or. Complements fill all 32 bits, so the result may exceed the
    // depth.
    const uint32_t table = uint32_t(mix - 1) & 0x0F;
    uint32_t result = 0;
    if (table & 8) result |= p & d;
    if (table & 4) result |= p & ~d;
    if (table & 2) result |= ~p & d;
    if (table & 1) result |= ~p & ~d;
    return result;
}

void Blt(Dib& dst, int dx, int dy, const Dib& src, int sx, int sy, int w, int h, uint32_t rop,
         const TRect& clip, uint32_t pattern) {
    if (w <= 0 || h <= 0) return;
    if (&src == &dst) {  // overlapping copies within one bitmap read the old pixels
        // The copy has another address, so the nested call passes this test and recurses no
        // further.
        const Dib copy = src;
        Blt(dst, dx, dy, copy, sx, sy, w, h, rop, clip, pattern);
        return;
    }
    TRect area;
    if (!IntersectRect(area, Bounds(dx, dy, w, h), clip)) return;
    if (!IntersectRect(area, area, Rect(0, 0, dst.width, dst.height))) return;
    // keep to what the source has
    if (!IntersectRect(area, area, Bounds(dx - sx, dy - sy, src.width, src.height))) return;
    // Offsets lead from a destination pixel to its source pixel. With dx = 10 and sx = 2, ox is -8
    // and x = 10 reads source column 2; clipping on the left then shifts both sides together.
    const int ox = sx - dx, oy = sy - dy;
    // Each loop accepts a different source depth, so at most one of them draws. Anything else,
    // such as a pattern operation or an indexed destination, reaches the general loop.
    if (Blt32(dst, area.Left, area.Top, src, area.Left + ox, area.Top + oy, area.Width(), area.Height(), rop)) return;
    if (BltIndexedTo32(dst, area.Left, area.Top, src, area.Left + ox, area.Top + oy, area.Width(), area.Height(), rop))
        return;
    if (Blt24To32(dst, area.Left, area.Top, src, area.Left + ox, area.Top + oy, area.Width(), area.Height(), rop)) return;
    ValueMap map(src, dst);
    const uint32_t mask = ValueMask(dst);
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            const uint32_t s = map(Get(src, x + ox, y + oy));
            Set(dst, x, y, ApplyRop(rop, pattern, s, Get(dst, x, y)) & mask);
        }
}

void StretchBlt(Dib& dst, const TRect& d, const Dib& src, const TRect& s, uint32_t rop, const TRect& clip,
                uint32_t pattern) {
    const int dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
    // Empty extents must leave here, since adw and adh divide below.
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    if (dw == sw && dh == sh && dw > 0 && dh > 0) {
        Blt(dst, d.Left, d.Top, src, s.Left, s.Top, dw, dh, rop, clip, pattern);
        return;
    }
    // A negative extent mirrors: walk the destination in its own direction.
    const TRect dn{std::min(d.Left, d.Right), std::min(d.Top, d.Bottom), std::max(d.Left, d.Right),
                   std::max(d.Top, d.Bottom)};
    TRect area;
    if (!IntersectRect(area, dn, clip) || !IntersectRect(area, area, Rect(0, 0, dst.width, dst.height))) return;
    ValueMap map(src, dst);
    const uint32_t mask = ValueMask(dst);
    // Two negative extents on the same axis cancel out; only differing signs mirror.
    const bool flipX = (dw < 0) != (sw < 0), flipY = (dh < 0) != (sh < 0);
    const int adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
    const int sLeft = std::min(s.Left, s.Right), sTop = std::min(s.Top, s.Bottom);
    for (int y = area.Top; y < area.Bottom; ++y) {
        // Scaling 3 source rows to 6, offset 5 gives 5 * 3 / 6 = 2, and flipped 3 - 1 - 2 = 0. The
        // 64-bit product cannot overflow, and fy stays within 0 to ash - 1.
        int fy = int((int64_t(y - dn.Top) * ash) / adh);
        if (flipY) fy = ash - 1 - fy;
        const int syy = sTop + fy;
        // Destination pixels whose source lies outside the bitmap keep their content.
        if (syy < 0 || syy >= src.height) continue;
        for (int x = area.Left; x < area.Right; ++x) {
            int fx = int((int64_t(x - dn.Left) * asw) / adw);
            if (flipX) fx = asw - 1 - fx;
            const int sxx = sLeft + fx;
            if (sxx < 0 || sxx >= src.width) continue;
            const uint32_t sv = map(Get(src, sxx, syy));
            Set(dst, x, y, ApplyRop(rop, pattern, sv, Get(dst, x, y)) & mask);
        }
    }
}

void TransparentBlt(Dib& dst, int dx, int dy, const Dib& src, TColor key, const TRect& clip) {
    TRect area;
    if (!IntersectRect(area, Bounds(dx, dy, src.width, src.height), clip)) return;
    if (!IntersectRect(area, area, Rect(0, 0, dst.width, dst.height))) return;
    ValueMap map(src, dst);
    // ToColor returns no high byte, so the key's is removed before comparing.
    const TColor keyRgb = key & 0x00FFFFFF;
    // Compare colours, not values: two palette entries may hold the key colour.
    std::array<int8_t, 256> keyIndex{};
    if (Indexed(src))
        for (size_t i = 0; i < ReachableEntries(src); ++i) keyIndex[i] = ToColor(src, uint32_t(i)) == keyRgb;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            // Clipping to the source's size placed at (dx, dy) keeps these coordinates inside the
            // source.
            const uint32_t v = Get(src, x - dx, y - dy);
            const bool isKey = Indexed(src) ? keyIndex[v & 0xFF] != 0 : ToColor(src, v) == keyRgb;
            if (!isKey) Set(dst, x, y, map(v));
        }
}

Dib Resized(const Dib& dib, int width, int height) {
    Dib resized;
    resized.width = width;
    resized.height = height;
    resized.bitsPerPixel = dib.bitsPerPixel;
    resized.palette = dib.palette;
    resized.pixels.assign(resized.Stride() * height, 0);
    const int rows = std::min(height, dib.height);
    // Rows are copied as raw bytes, as depth and palette are unchanged; the smaller stride keeps
    // the copy inside both rows.
    const size_t bytes = std::min(resized.Stride(), dib.Stride());
    if (bytes > 0)  // a Dib without width has no row memory
        for (int y = 0; y < rows; ++y) std::memcpy(resized.Row(y), dib.Row(y), bytes);
    return resized;
}

Dib Convert(const Dib& src, int bitsPerPixel, const std::vector<TRGBQuad>& palette) {
    Dib out;
    out.width = src.width;
    out.height = src.height;
    out.bitsPerPixel = bitsPerPixel;
    // The palette argument is ignored above 8 bits, where values carry the colour themselves.
    if (bitsPerPixel <= 8) out.palette = palette;
    out.pixels.assign(out.Stride() * out.height, 0);
    Blt(out, 0, 0, src, 0, 0, src.width, src.height, kSrcCopy, Rect(0, 0, out.width, out.height));
    return out;
}

}  // namespace pixels
