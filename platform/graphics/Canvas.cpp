#include "platform/graphics/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/LineWalk.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/QtBridge.h"
#include "platform/graphics/Rects.h"

namespace {

// The R2_* number of a pen mode.
int MixOf(TPenMode mode) {
    static constexpr int kMix[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    return kMix[mode];
}

QPainter::CompositionMode CompositionOf(TPenMode mode) {
    switch (mode) {
        case pmBlack: return QPainter::RasterOp_ClearDestination;
        case pmWhite: return QPainter::RasterOp_SetDestination;
        case pmNot: return QPainter::RasterOp_NotDestination;
        case pmNotCopy: return QPainter::RasterOp_NotSource;
        case pmMask: return QPainter::RasterOp_SourceAndDestination;
        case pmMerge: return QPainter::RasterOp_SourceOrDestination;
        case pmXor: return QPainter::RasterOp_SourceXorDestination;
        case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
        case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
        case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
        case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
        case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
        case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
        case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
        default: return QPainter::CompositionMode_Source;
    }
}

TRect Normalized(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

TRect Offset(const TRect& r, const TPoint& by) {
    return {r.Left + by.x, r.Top + by.y, r.Right + by.x, r.Bottom + by.y};
}

}  // namespace

TRect CanvasTarget::Clip() {
    const Dib* s = Surface();
    return s ? Rect(0, 0, s->width, s->height) : TRect{};
}

TCanvas::TCanvas(CanvasTarget& target)
    : Pen(std::make_unique<TPen>()), Brush(std::make_unique<TBrush>()), Font(std::make_unique<TFont>()),
      target_(target) {}

TCanvas::~TCanvas() = default;

TRect TCanvas::ClipRect() {
    const TPoint o = target_.Origin();
    return Offset(target_.Clip(), {-o.x, -o.y});
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    if (!source || dest.Width() <= 0 || dest.Height() <= 0 || src.Width() <= 0 || src.Height() <= 0) return;
    Dib* to = target_.Surface();
    Dib* from = source->target_.Surface();
    if (!to || !from) return;
    const TRect d = Offset(dest, target_.Origin());
    const TRect s = Offset(src, source->target_.Origin());
    pixels::StretchBlt(*to, d, *from, s, CopyMode, target_.Clip(),
                       pixels::FromColor(*to, ColorToRGB(Brush->Color)));
    TRect changed;
    if (IntersectRect(changed, d, target_.Clip())) target_.Changed(changed);
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (graphic) graphic->DrawOn(*this, x, y);
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic* graphic) {
    if (const auto* icon = dynamic_cast<const TIcon*>(graphic)) {
        const TRect n = Normalized(dest.Left, dest.Top, dest.Right, dest.Bottom);
        if (!icon->Empty()) PaintWith(n, [&](QPainter& p) { p.drawImage(ToQt(n), icon->Image()); });
        return;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
    Dib* to = target_.Surface();
    if (!bitmap || !to) return;
    const TRect d = Offset(dest, target_.Origin());
    pixels::StretchBlt(*to, d, bitmap->Pixels(), Rect(0, 0, bitmap->Width(), bitmap->Height()), CopyMode,
                       target_.Clip());
    TRect changed;
    if (IntersectRect(changed, Normalized(d.Left, d.Top, d.Right, d.Bottom), target_.Clip())) target_.Changed(changed);
}

void TCanvas::MixSpan(int left, int right, int y, uint32_t value, int mix) {
    Dib* s = target_.Surface();
    const TPoint o = target_.Origin();
    const TRect clip = target_.Clip();
    const int sy = y + o.y;
    if (!s || sy < clip.Top || sy >= clip.Bottom) return;
    const int from = std::max(left + o.x, clip.Left), to = std::min(right + o.x, clip.Right);
    if (from >= to) return;
    if (s->bitsPerPixel == 32 && mix == MixOf(pmCopy)) {
        std::fill_n(reinterpret_cast<uint32_t*>(s->Row(sy)) + from, to - from, value);
        return;
    }
    if (s->bitsPerPixel == 8 && mix == MixOf(pmCopy)) {
        std::fill_n(s->Row(sy) + from, to - from, uint8_t(value));
        return;
    }
    const uint32_t mask = pixels::ValueMask(*s);
    for (int x = from; x < to; ++x) pixels::Set(*s, x, sy, pixels::Rop2(mix, value, pixels::Get(*s, x, sy)) & mask);
}

void TCanvas::Mix(int x, int y, uint32_t pen, int mix) {
    Dib* s = target_.Surface();
    const TPoint o = target_.Origin();
    const TRect clip = target_.Clip();
    const int sx = x + o.x, sy = y + o.y;
    if (sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return;
    pixels::Set(*s, sx, sy, pixels::Rop2(mix, pen, pixels::Get(*s, sx, sy)) & pixels::ValueMask(*s));
}

void TCanvas::FillRect(const TRect& r) {
    Dib* s = target_.Surface();
    if (!s || Brush->Style == bsClear) return;
    const uint32_t value = pixels::FromColor(*s, ColorToRGB(Brush->Color));
    const TRect n = Normalized(r.Left, r.Top, r.Right, r.Bottom);
    for (int y = n.Top; y < n.Bottom; ++y) MixSpan(n.Left, n.Right, y, value, MixOf(pmCopy));
    TRect changed;
    if (IntersectRect(changed, Offset(n, target_.Origin()), target_.Clip())) target_.Changed(changed);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Dib* s = target_.Surface();
    if (!s) return;
    const TRect n = Normalized(left, top, right, bottom);
    const int mix = MixOf(Pen->Mode);
    int inset = 0;
    if (Pen->Style != psClear && n.Width() > 0 && n.Height() > 0) {
        inset = 1;
        const uint32_t pen = pixels::FromColor(*s, ColorToRGB(Pen->Color));
        MixSpan(n.Left, n.Right, n.Top, pen, mix);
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

void TCanvas::LineTo(int x, int y) {
    Dib* s = target_.Surface();
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (!s || Pen->Style == psClear) return;
    const uint32_t pen = pixels::FromColor(*s, ColorToRGB(Pen->Color));
    const int mix = MixOf(Pen->Mode);
    WalkLine(from.x, from.y, x, y, [&](int px, int py) { Mix(px, py, pen, mix); });
    TRect changed;
    // The line holds its first point and, in either direction, stops one short of its last.
    const TRect covered = Rect(std::min(from.x, x), std::min(from.y, y), std::max(from.x, x) + 1, std::max(from.y, y) + 1);
    if (IntersectRect(changed, Offset(covered, target_.Origin()), target_.Clip())) target_.Changed(changed);
}

void TCanvas::PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint) {
    Dib* s = target_.Surface();
    if (!s) return;
    const TPoint o = target_.Origin();
    TRect box;
    if (!IntersectRect(box, Offset(area, o), target_.Clip())) return;
    if (s->bitsPerPixel == 32) {
        QImage view = ViewOf(*s);
        {
            QPainter p(&view);
            p.setClipRect(ToQt(box));
            p.translate(o.x, o.y);
            paint(p);
        }
        for (int y = box.Top; y < box.Bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(s->Row(y));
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
            p.translate(o.x - box.Left, o.y - box.Top);
            paint(p);
        }
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x) {
                const QRgb c = after.pixel(x, y);
                if (c == before.pixel(x, y)) continue;
                pixels::Set(*s, box.Left + x, box.Top + y, pixels::FromColor(*s, RGB(qRed(c), qGreen(c), qBlue(c))));
            }
    }
    target_.Changed(box);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    const TRect n = Normalized(left, top, right, bottom);
    if (n.Width() <= 0 || n.Height() <= 0) return;
    PaintWith(n, [&](QPainter& p) {
        p.setCompositionMode(CompositionOf(Pen->Mode));
        p.setRenderHint(QPainter::Antialiasing, false);
        if (Pen->Style == psClear) p.setPen(Qt::NoPen);
        else p.setPen(QPen(ToQColor(Pen->Color), 0));
        if (Brush->Style == bsClear) p.setBrush(Qt::NoBrush);
        else p.setBrush(ToQColor(Brush->Color));
        p.drawEllipse(QRect(n.Left, n.Top, n.Width() - 1, n.Height() - 1));
    });
}

void TCanvas::TextOut(int x, int y, const String& text) {
    const int w = TextWidth(text), h = TextHeight(text);
    TextRect(Bounds(x, y, w, h), x, y, text);
    PenPos = {x + w, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    PaintWith(r, [&](QPainter& p) {
        p.setClipRect(ToQt(r), Qt::IntersectClip);
        const QFont font = ToQFont(*Font);
        if (Brush->Style != bsClear) p.fillRect(ToQt(r), ToQColor(Brush->Color));
        p.setFont(font);
        p.setPen(ToQColor(Font->Color));
        p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), ToQt(text));
    });
}

int TCanvas::TextWidth(const String& text) const {
    return QFontMetrics(ToQFont(*Font)).horizontalAdvance(ToQt(text));
}

int TCanvas::TextHeight(const String&) const { return QFontMetrics(ToQFont(*Font)).height(); }

TColor TCanvas::Pixel(int x, int y) {
    Dib* s = target_.Surface();
    const TPoint o = target_.Origin();
    const TRect clip = target_.Clip();
    const int sx = x + o.x, sy = y + o.y;
    if (!s || sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return -1;
    return pixels::ToColor(*s, pixels::Get(*s, sx, sy));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Dib* s = target_.Surface();
    if (!s) return;
    Mix(x, y, pixels::FromColor(*s, ColorToRGB(color)), MixOf(pmCopy));
    const TPoint o = target_.Origin();
    TRect changed;
    if (IntersectRect(changed, Bounds(x + o.x, y + o.y, 1, 1), target_.Clip())) target_.Changed(changed);
}
