/*
 * Draws into the pixels of the Dib that a CanvasTarget supplies. Callers use canvas coordinates;
 * adding the target's origin gives surface coordinates, which are cut to its clip, and the changed
 * surface rectangle is then reported to the target. Plain lines and rectangles mix their pixels
 * directly. Wide lines, wide or dashed rectangles, polylines and polygons are first gathered in
 * Coverage sets, so that outline and fill do not overlap. Ellipses and text, and other painting
 * with Qt, go through PaintWith.
 */
#include "platform/graphics/internal/PixelCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstring>

#include "platform/graphics/LineWalk.h"
#include "platform/graphics/PenStyles.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/Rects.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {

// `count` pixels from `row` on set to `value`: the first one set, then the
// pixels set so far copied after themselves, so the copying runs in wide
// blocks where a loop of single stores would not.
void FillPixels(uint32_t* row, size_t count, uint32_t value) {
    if (count == 0) return;
    row[0] = value;
    // The filled part doubles each round: 10 pixels take copies of 1, 2, 4 and finally 2. A step
    // is never longer than the part already set, so the two ranges of memcpy do not overlap.
    for (size_t done = 1; done < count;) {
        const size_t step = std::min(done, count - done);
        std::memcpy(row + done, row, step * sizeof *row);
        done += step;
    }
}

// The R2_* number of a pen mode.
int MixOf(TPenMode mode) {
    // The mode's number is the index, so the order must follow TPenMode; the value 4 gives 13.
    static constexpr int kMix[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    return kMix[mode];
}

// Lets callers give any two opposite corners: (9, 2, 3, 7) becomes (3, 2, 9, 7).
TRect Normalized(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

TRect Offset(const TRect& r, const TPoint& by) {
    return {r.Left + by.x, r.Top + by.y, r.Right + by.x, r.Bottom + by.y};
}

// Needs at least one point, which the callers make sure of. Closing the subpath gives the first
// corner a proper join instead of two loose line ends.
QPainterPath PathThrough(const std::vector<TPoint>& points, bool closed) {
    QPainterPath path;
    path.moveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
    if (closed) path.closeSubpath();
    return path;
}

std::vector<TPoint> Moved(std::vector<TPoint> points, const TPoint& by) {
    for (TPoint& p : points) p = {p.x + by.x, p.y + by.y};
    return points;
}

}  // namespace

TRect CanvasTarget::Clip() {
    const Dib* s = Surface();
    return s ? Rect(0, 0, s->width, s->height) : TRect{};
}

PixelCanvas::PixelCanvas(CanvasTarget& target) : target_(target) {}

// Taking the origin off turns surface coordinates back into canvas ones: with an origin of (10,
// 5), the surface's corner (0, 0) is (-10, -5) here.
TRect PixelCanvas::ClipRect() {
    const TPoint o = target_.Origin();
    return Offset(target_.Clip(), {-o.x, -o.y});
}

void PixelCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    auto* from = dynamic_cast<PixelCanvas*>(source);
    // Pixels can be read only from another PixelCanvas with a surface; any other source, or a src
    // that is empty or has swapped edges, draws nothing.
    if (!from || !from->target_.Surface() || src.Width() <= 0 || src.Height() <= 0) return;
    if (dest.Width() <= 0 || dest.Height() <= 0) return;
    // src moves by the source's origin here, while dest moves by this canvas's origin inside
    // DrawPixels.
    DrawPixels(dest, *from->target_.Surface(), Offset(src, from->target_.Origin()), CopyMode, std::nullopt);
}

// Copies at equal size or stretches, with or without a transparent key. The raster operation
// counts only without a key; a keyed picture is simply copied where it is not the key colour.
void PixelCanvas::DrawPixels(const TRect& dest, const Dib& picture, const TRect& src, TCopyMode rop,
                             std::optional<TColor> transparent) {
    Dib* to = target_.Surface();
    if (!to || picture.width == 0 || picture.height == 0) return;
    const TRect d = Offset(dest, target_.Origin());
    const TRect n = Normalized(d.Left, d.Top, d.Right, d.Bottom);
    const TRect clip = target_.Clip();
    // Signed sizes are compared, so a dest of width -20 does not match a src of width 20 and goes
    // to the stretch.
    const bool unscaled = d.Width() == src.Width() && d.Height() == src.Height();
    if (transparent) {
        // The key is left out after scaling, so no colour comes from between pixels.
        const TColor key = ColorToRGB(*transparent);
        // This call takes no source rectangle, so the short way is open only when src is the whole
        // picture.
        if (unscaled && src == Rect(0, 0, picture.width, picture.height)) {
            pixels::TransparentBlt(*to, d.Left, d.Top, picture, key, clip);
        } else {
            // The scratch picture has the source's depth and palette, so scaling does not change
            // how its pixels compare with the key.
            Dib scaled;
            scaled.width = n.Width();
            scaled.height = n.Height();
            scaled.bitsPerPixel = picture.bitsPerPixel;
            scaled.palette = picture.palette;
            scaled.pixels.assign(size_t(scaled.Stride()) * scaled.height, 0);
            // Taking off the ordered corner moves d to the scratch picture's (0, 0) and keeps its
            // direction: edges at 50 and 30 become 20 and 0.
            pixels::StretchBlt(scaled, Offset(d, {-n.Left, -n.Top}), picture, src, cmSrcCopy,
                               Rect(0, 0, scaled.width, scaled.height));
            pixels::TransparentBlt(*to, n.Left, n.Top, scaled, key, clip);
        }
    } else {
        const uint32_t pattern = pixels::FromColor(*to, ColorToRGB(Brush->Color));
        if (unscaled) pixels::Blt(*to, d.Left, d.Top, picture, src.Left, src.Top, src.Width(), src.Height(), rop, clip, pattern);
        else pixels::StretchBlt(*to, d, picture, src, rop, clip, pattern);
    }
    TRect changed;
    if (IntersectRect(changed, n, clip)) target_.Changed(changed);
}

// Mixes value into row y from left up to, not including, right. The span is cut to the clip once,
// so the loops need no test for each pixel: with an origin of 10 and a clip from 0 to 100, a span
// from -20 to 120 becomes columns 0 to 100. Reporting the change is left to the caller.
void PixelCanvas::MixSpan(int left, int right, int y, uint32_t value, int mix) {
    Dib* s = target_.Surface();
    const TPoint o = target_.Origin();
    const TRect clip = target_.Clip();
    const int sy = y + o.y;
    if (!s || sy < clip.Top || sy >= clip.Bottom) return;
    const int from = std::max(left + o.x, clip.Left), to = std::min(right + o.x, clip.Right);
    if (from >= to) return;
    // A plain copy does not depend on the old pixel, and at 32 or 8 bits a pixel fills whole
    // bytes, so the span can be stored in blocks without reading it.
    if (s->bitsPerPixel == 32 && mix == MixOf(pmCopy)) {
        FillPixels(reinterpret_cast<uint32_t*>(s->Row(sy)) + from, size_t(to - from), value);
        return;
    }
    if (s->bitsPerPixel == 8 && mix == MixOf(pmCopy)) {
        std::fill_n(s->Row(sy) + from, to - from, uint8_t(value));
        return;
    }
    // Inverting mixes can set bits above the surface's depth, so the result is masked before it is
    // stored.
    const uint32_t mask = pixels::ValueMask(*s);
    for (int x = from; x < to; ++x) pixels::Set(*s, x, sy, pixels::Rop2(mix, value, pixels::Get(*s, x, sy)) & mask);
}

// Mixes a single pixel by the same rule as MixSpan. The callers have checked that there is a
// surface, and they report the change.
void PixelCanvas::Mix(int x, int y, uint32_t pen, int mix) {
    Dib* s = target_.Surface();
    const TPoint o = target_.Origin();
    const TRect clip = target_.Clip();
    const int sx = x + o.x, sy = y + o.y;
    if (sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return;
    pixels::Set(*s, sx, sy, pixels::Rop2(mix, pen, pixels::Get(*s, sx, sy)) & pixels::ValueMask(*s));
}

void PixelCanvas::FillRect(const TRect& r) {
    Dib* s = target_.Surface();
    if (!s || Brush->Style == bsClear) return;
    const uint32_t value = pixels::FromColor(*s, ColorToRGB(Brush->Color));
    const TRect n = Normalized(r.Left, r.Top, r.Right, r.Bottom);
    // The fill replaces what is there whatever the pen's mode, and no outline is drawn.
    for (int y = n.Top; y < n.Bottom; ++y) MixSpan(n.Left, n.Right, y, value, MixOf(pmCopy));
    TRect changed;
    if (IntersectRect(changed, Offset(n, target_.Origin()), target_.Clip())) target_.Changed(changed);
}

// Mixes each pixel at most once, because under an inverting mode a second pass would undo the
// first. So the sides leave out the corner pixels that the top and bottom rows have drawn, and the
// fill keeps off the outline.
void PixelCanvas::Rectangle(int left, int top, int right, int bottom) {
    Dib* s = target_.Surface();
    if (!s) return;
    const TRect n = Normalized(left, top, right, bottom);
    if (n.Width() <= 0 || n.Height() <= 0) return;
    if (Pen->Width > 1 || !DashPattern(Pen->Style).empty()) {
        // Wide and styled pens run along the outermost pixels, as a one-pixel pen does.
        const std::vector<TPoint> corners = {{n.Left, n.Top}, {n.Right - 1, n.Top}, {n.Right - 1, n.Bottom - 1},
                                             {n.Left, n.Bottom - 1}};
        Coverage inside(FigureBox(corners));
        if (Brush->Style != bsClear)
            for (int y = n.Top; y < n.Bottom; ++y)
                for (int x = n.Left; x < n.Right; ++x) inside.Add(x + target_.Origin().x, y + target_.Origin().y);
        MixFigure(Outline(corners, true, true), std::move(inside));
        return;
    }
    const int mix = MixOf(Pen->Mode);
    // With a pen, a 10 × 6 rectangle gets an 8 × 4 fill; with psClear the inset stays 0 and the
    // fill takes all 10 × 6.
    int inset = 0;
    if (Pen->Style != psClear) {
        inset = 1;
        const uint32_t pen = pixels::FromColor(*s, ColorToRGB(Pen->Color));
        MixSpan(n.Left, n.Right, n.Top, pen, mix);
        // In a rectangle one pixel high the top and bottom rows are the same, so it is drawn once;
        // the width test below does this for the sides.
        if (n.Height() > 1) MixSpan(n.Left, n.Right, n.Bottom - 1, pen, mix);
        for (int y = n.Top + 1; y < n.Bottom - 1; ++y) {
            Mix(n.Left, y, pen, mix);
            if (n.Width() > 1) Mix(n.Right - 1, y, pen, mix);
        }
    }
    if (Brush->Style != bsClear) {
        const uint32_t fill = pixels::FromColor(*s, ColorToRGB(Brush->Color));
        for (int y = n.Top + inset; y < n.Bottom - inset; ++y) MixSpan(n.Left + inset, n.Right - inset, y, fill, mix);
    }
    TRect changed;
    if (IntersectRect(changed, Offset(n, target_.Origin()), target_.Clip())) target_.Changed(changed);
}

// A move starts the dash pattern afresh, while LineTo calls that follow one another carry it on
// around corners.
void PixelCanvas::MoveTo(int x, int y) {
    PenPos = {x, y};
    dashStep_ = 0;
}

void PixelCanvas::LineTo(int x, int y) {
    Dib* s = target_.Surface();
    const TPoint from = PenPos;
    // The position moves even when nothing is drawn, so the next line starts from the right point.
    PenPos = {x, y};
    if (!s || Pen->Style == psClear) return;
    const uint32_t pen = pixels::FromColor(*s, ColorToRGB(Pen->Color));
    const int mix = MixOf(Pen->Mode);
    if (Pen->Width > 1) {
        // The empty Coverage stands for the fill, which a line does not have.
        MixFigure(Outline({from, {x, y}}, false, false), Coverage({}));
        return;
    }
    WalkLine(from.x, from.y, x, y, [&](int px, int py) {
        // The step counts gaps and clipped pixels too, so the dashes depend on the distance along
        // the line and not on how much of it is visible.
        if (DashOn(Pen->Style, dashStep_++)) Mix(px, py, pen, mix);
    });
    TRect changed;
    // The line holds its first point and, in either direction, stops one short of its last.
    const TRect covered = Rect(std::min(from.x, x), std::min(from.y, y), std::max(from.x, x) + 1, std::max(from.y, y) + 1);
    if (IntersectRect(changed, Offset(covered, target_.Origin()), target_.Clip())) target_.Changed(changed);
}

// Unlike a row of LineTo calls, this leaves PenPos alone, starts its own dash pattern and mixes a
// pixel once even where the line crosses itself.
void PixelCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty() || !target_.Surface() || Pen->Style == psClear) return;
    MixFigure(Outline(points, false, false), Coverage({}));
}

void PixelCanvas::Polygon(const std::vector<TPoint>& points) { PolyPolygon({points}); }

void PixelCanvas::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    std::vector<std::vector<TPoint>> rings;
    std::vector<TPoint> all;
    for (const std::vector<TPoint>& points : polygons)
        if (!points.empty()) {
            // Empty rings are dropped here because PathThrough and FigureBox read a first point.
            rings.push_back(points);
            all.insert(all.end(), points.begin(), points.end());
        }
    if (rings.empty() || !target_.Surface()) return;
    Coverage inside(FigureBox(all));
    if (Brush->Style != bsClear) {
        QPainterPath area;
        // The rings share one path, so the fill rule sees them together: under the odd-even rule a
        // ring inside another leaves a hole.
        for (const std::vector<TPoint>& ring : rings) area.addPath(PathThrough(Moved(ring, target_.Origin()), true));
        area.setFillRule(PolyFillMode == fmWinding ? Qt::WindingFill : Qt::OddEvenFill);
        inside.AddFill(area);
    }
    MixFigure(Outline(rings, true, false), std::move(inside));
}

// Gives the part of the surface a figure can touch, already clipped, so a Coverage is no larger
// than what can be seen. A single point at (5, 5) with a one-pixel pen and no origin gives 3 to 8
// both ways before clipping.
TRect PixelCanvas::FigureBox(const std::vector<TPoint>& points) const {
    TRect box{points.front().x, points.front().y, points.front().x + 1, points.front().y + 1};
    for (const TPoint& p : points)
        box = {std::min(box.Left, p.x), std::min(box.Top, p.y), std::max(box.Right, p.x + 1), std::max(box.Bottom, p.y + 1)};
    // A mitred corner reaches out up to twice the pen's width.
    const int reach = std::max(1, Pen->Width) * 2;
    const TRect wide{box.Left - reach, box.Top - reach, box.Right + reach, box.Bottom + reach};
    TRect clipped;
    IntersectRect(clipped, Offset(wide, target_.Origin()), target_.Clip());
    return clipped;
}

Coverage PixelCanvas::Outline(const std::vector<TPoint>& points, bool closed, bool sharpCorners) {
    return Outline(std::vector<std::vector<TPoint>>{points}, closed, sharpCorners);
}

// Gathers the outline in surface coordinates without drawing it. A wide pen is stroked by Qt along
// one path of all rings, while a one-pixel pen is walked as LineTo does it, so both ways of
// drawing thin lines choose the same pixels.
Coverage PixelCanvas::Outline(const std::vector<std::vector<TPoint>>& rings, bool closed, bool sharpCorners) {
    std::vector<TPoint> all;
    for (const std::vector<TPoint>& ring : rings) all.insert(all.end(), ring.begin(), ring.end());
    Coverage outline(FigureBox(all));
    if (Pen->Style == psClear) return outline;
    if (Pen->Width > 1) {
        QPen pen = ToQPen(*Pen, Pen->Width);
        // Rectangles ask for mitred joins, which keep the corners of a wide outline square.
        if (sharpCorners) pen.setJoinStyle(Qt::MiterJoin);
        QPainterPath path;
        for (const std::vector<TPoint>& ring : rings) path.addPath(PathThrough(Moved(ring, target_.Origin()), closed));
        outline.AddStroke(path, pen);
        return outline;
    }
    // One-pixel lines end one short of each point, as LineTo draws them; the
    // last of an open line is left out too. The dashes run on from ring to ring.
    int step = 0;
    for (const std::vector<TPoint>& ring : rings) {
        const std::vector<TPoint> at = Moved(ring, target_.Origin());
        // Four points make 3 edges when open and 4 when closed, where the modulo below leads from
        // the last point back to the first. A ring of one point has an edge of no length and adds
        // nothing.
        const size_t edges = closed ? at.size() : at.size() - 1;
        for (size_t i = 0; i < edges; ++i) {
            const TPoint& a = at[i];
            const TPoint& b = at[(i + 1) % at.size()];
            WalkLine(a.x, a.y, b.x, b.y, [&](int x, int y) {
                if (DashOn(Pen->Style, step++)) outline.Add(x, y);
            });
        }
    }
    return outline;
}

void PixelCanvas::MixFigure(const Coverage& outline, Coverage inside) {
    Dib* s = target_.Surface();
    if (!s) return;
    // Pixels under the outline leave the fill first, so the pen's mode is applied once to each and
    // the brush colour does not show through the pen.
    inside.Remove(outline);
    const int mix = MixOf(Pen->Mode);
    const uint32_t mask = pixels::ValueMask(*s);
    const auto apply = [&](const Coverage& c, TColor color) {
        const uint32_t value = pixels::FromColor(*s, ColorToRGB(color));
        const TRect& box = c.Box();
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                if (c.Has(x, y)) pixels::Set(*s, x, y, pixels::Rop2(mix, value, pixels::Get(*s, x, y)) & mask);
    };
    // Both parts use the pen's mode; the brush gives only its colour.
    apply(outline, Pen->Color);
    apply(inside, Brush->Color);
    TRect changed;
    if (UnionRect(changed, outline.Bounds(), inside.Bounds())) target_.Changed(changed);
}

// Lets a QPainter draw in canvas coordinates on a surface of any depth. Painting is confined to
// area within the clip, and that whole box is reported as changed, whether or not each pixel was.
void PixelCanvas::PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint) {
    Dib* s = target_.Surface();
    if (!s) return;
    const TPoint o = target_.Origin();
    TRect box;
    if (!IntersectRect(box, Offset(area, o), target_.Clip())) return;
    if (s->bitsPerPixel == 32) {
        QImage view = ViewOf(*s);
        {
            // The inner block ends the painter before the pixels are touched directly.
            QPainter p(&view);
            // The clip is set before the translation because box is already in surface
            // coordinates.
            p.setClipRect(ToQt(box));
            p.translate(o.x, o.y);
            paint(p);
        }
        for (int y = box.Top; y < box.Bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(s->Row(y));
            // Painting can write to the fourth byte of a pixel, so it is set to 0 throughout the
            // box and only the colour remains.
            for (int x = box.Left; x < box.Right; ++x) row[x] &= 0x00FFFFFF;
        }
    } else {
        // Other depths draw on a 32-bit copy; only the pixels the painting
        // changed are mapped back to the nearest value.
        QImage before(box.Width(), box.Height(), QImage::Format_RGB32);
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x) {
                const TColor c = pixels::ToColor(*s, pixels::Get(*s, box.Left + x, box.Top + y));
                before.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        QImage after = before.copy();
        {
            QPainter p(&after);
            // The copy begins at the box's corner, so its position is taken off as well: with an
            // origin of 10 and a box starting at 30, canvas x 25 lands on 5.
            p.translate(o.x - box.Left, o.y - box.Top);
            paint(p);
        }
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x) {
                const QRgb c = after.pixel(x, y);
                // A palette may hold one colour twice, so mapping an untouched pixel back could
                // change its index.
                if (c == before.pixel(x, y)) continue;
                pixels::Set(*s, box.Left + x, box.Top + y, pixels::FromColor(*s, RGB(qRed(c), qGreen(c), qBlue(c))));
            }
    }
    target_.Changed(box);
}

void PixelCanvas::Ellipse(int left, int top, int right, int bottom) {
    const TRect n = Normalized(left, top, right, bottom);
    if (n.Width() <= 0 || n.Height() <= 0) return;
    // A wide pen reaches outside the ellipse it follows, so the painted area grows by its width on
    // each side.
    const int reach = Pen->Width;
    PaintWith(Rect(n.Left - reach, n.Top - reach, n.Right + reach, n.Bottom + reach), [&](QPainter& p) {
        p.setCompositionMode(CompositionOf(Pen->Mode));
        p.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 is Qt's cosmetic pen, which draws one pixel wide.
        p.setPen(ToQPen(*Pen, Pen->Width > 1 ? Pen->Width : 0));
        if (Brush->Style == bsClear) p.setBrush(Qt::NoBrush);
        else p.setBrush(ToQColor(Brush->Color));
        // A one-pixel outline in Qt covers one pixel more than the size it is given, so an ellipse
        // 10 wide is passed as 9.
        p.drawEllipse(QRect(n.Left, n.Top, n.Width() - 1, n.Height() - 1));
    });
}

void PixelCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    PaintWith(r, [&](QPainter& p) {
        // Intersecting keeps the clip that PaintWith may have set; replacing it could let text run
        // outside the target's clip.
        p.setClipRect(ToQt(r), Qt::IntersectClip);
        const QFont font = ToQFont(*Font);
        if (Brush->Style != bsClear) p.fillRect(ToQt(r), ToQColor(Brush->Color));
        p.setFont(font);
        p.setPen(ToQColor(Font->Color));
        // Qt places text by its baseline while y is the top: with y 20 and an ascent of 12 the
        // baseline is at 32.
        p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), ToQt(text));
    });
}

int PixelCanvas::TextWidth(const String& text) const {
    return QFontMetrics(ToQFont(*Font)).horizontalAdvance(ToQt(text));
}

// The height belongs to the font, so it is the same for any text, even an empty one.
int PixelCanvas::TextHeight(const String&) const { return QFontMetrics(ToQFont(*Font)).height(); }

int PixelCanvas::TextAscent() const { return QFontMetrics(ToQFont(*Font)).ascent(); }

TColor PixelCanvas::Pixel(int x, int y) {
    Dib* s = target_.Surface();
    const TPoint o = target_.Origin();
    const TRect clip = target_.Clip();
    const int sx = x + o.x, sy = y + o.y;
    // Without a surface, or outside the clip, the answer is -1 instead of a colour.
    if (!s || sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return -1;
    return pixels::ToColor(*s, pixels::Get(*s, sx, sy));
}

void PixelCanvas::SetPixel(int x, int y, TColor color) {
    Dib* s = target_.Surface();
    if (!s) return;
    // The colour replaces the pixel whatever the pen's mode; a point outside the clip is neither
    // changed nor reported.
    Mix(x, y, pixels::FromColor(*s, ColorToRGB(color)), MixOf(pmCopy));
    const TPoint o = target_.Origin();
    TRect changed;
    if (IntersectRect(changed, Bounds(x + o.x, y + o.y, 1, 1), target_.Clip())) target_.Changed(changed);
}
