/*
 * Draws a decoded metafile by walking its records again, this time with a sink that turns them
 * into canvas calls. CanvasSink keeps the metafile's drawing state apart from the canvas: records
 * that select or set something change only that state, and Prepare copies it to the canvas just
 * before a figure is drawn. Points go through the current window to the destination rectangle, so
 * a window set midway affects only what follows. PlayWmf wraps the walk in KeptSettings, which
 * gives the canvas its own settings back at the end.
 */
#include "platform/graphics/WmfPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/Rects.h"
#include "platform/graphics/WmfReader.h"
#include "platform/graphics/WmfRecords.h"
#include "platform/system/CodePages.h"

namespace {

// Coordinates are kept this near the canvas's origin, far beyond any
// surface: a tiny window stretched over a large picture must not send the
// canvas walking lines across millions of pixels.
constexpr int64_t kFar = 1 << 20;
// Fonts are kept to this many inches high.
constexpr int kTallestFontInches = 20;

// n / d rounded half away from zero; nothing for a window without area,
// which the reader never lets through.
int64_t DivideRounded(int64_t n, int64_t d) {
    // A negative divisor hands its sign to n, so halves round alike on both sides of zero: 7 / 2
    // gives 4 and -7 / 2 gives -4.
    if (d == 0) return 0;
    if (d < 0) n = -n, d = -d;
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// Clamping comes before the conversion to int, so a large 64-bit result cannot wrap round.
int Near(int64_t v) { return int(std::clamp(v, -kFar, kFar)); }

TRect Normalized(const TRect& r) {
    return Rect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom));
}

// What SaveDC keeps and RestoreDC brings back.
struct PlayState {
    // The window belongs to the saved state, so restoring also brings back the mapping in force
    // when it was saved.
    TPoint WindowOrg;
    TPoint WindowExt;
    TPen Pen;      // width in logical units
    TBrush Brush;
    WmfFont Font;  // height in logical units
    bool BkOpaque = true;
    TColor BkColor = RGB(255, 255, 255);
    TColor TextColor = RGB(0, 0, 0);
    uint16_t TextAlign = 0;
    TFillMode FillMode = fmAlternate;
    TPenMode Rop2 = pmCopy;
};

class CanvasSink : public WmfSink {
public:
    // The window starts as the picture's frame, so a file whose records set no window still fills
    // dest. The resolution is read here, before Prepare first replaces the canvas's font.
    CanvasSink(const WmfPicture& picture, TCanvas& canvas, const TRect& dest)
        : picture_(picture), canvas_(canvas), dest_(dest), pixelsPerInch_(canvas.Font->PixelsPerInch) {
        state_.WindowOrg = {picture.Frame.Left, picture.Frame.Top};
        state_.WindowExt = {picture.Frame.Width(), picture.Frame.Height()};
    }

    void WindowOrg(TPoint at) override { state_.WindowOrg = at; }
    void WindowExt(TPoint ext) override { state_.WindowExt = ext; }
    void BkMode(bool opaque) override { state_.BkOpaque = opaque; }
    void BkColor(TColor color) override { state_.BkColor = color; }
    void TextColor(TColor color) override { state_.TextColor = color; }
    void TextAlign(uint16_t align) override { state_.TextAlign = align; }
    void FillMode(TFillMode mode) override { state_.FillMode = mode; }
    void Rop2(TPenMode mode) override { state_.Rop2 = mode; }
    void SelectPen(const TPen& pen) override { state_.Pen = pen; }
    void SelectBrush(const TBrush& brush) override { state_.Brush = brush; }
    void SelectFont(const WmfFont& font) override { state_.Font = font; }

    void MoveTo(TPoint p) override {
        const TPoint at = Map(p);
        // The position is kept by the canvas in its own pixels, so a window set later does not
        // move it.
        canvas_.MoveTo(at.x, at.y);
    }
    void LineTo(TPoint p) override {
        // Any record since the last figure may have changed the pen, the mode or the window that
        // scales the pen's width, so each figure prepares the canvas afresh.
        Prepare();
        const TPoint at = Map(p);
        canvas_.LineTo(at.x, at.y);
    }
    void Polyline(const std::vector<TPoint>& points) override {
        Prepare();
        canvas_.Polyline(Map(points));
    }
    void Polygon(const std::vector<TPoint>& points) override {
        Prepare();
        canvas_.Polygon(Map(points));
    }
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) override {
        Prepare();
        std::vector<std::vector<TPoint>> mapped;
        for (const std::vector<TPoint>& points : polygons) mapped.push_back(Map(points));
        canvas_.PolyPolygon(mapped);
    }
    void Rectangle(const TRect& r) override {
        Prepare();
        canvas_.Rectangle(Map(r));
    }
    void Ellipse(const TRect& r) override {
        Prepare();
        canvas_.Ellipse(Map(r));
    }

    void Text(const WmfText& t) override {
        Prepare();
        const String text = CodePageToUtf8(t.Bytes, WmfCodePage(state_.Font.Charset));
        const TRect box = t.Box ? Normalized(Map(*t.Box)) : TRect{};
        if (t.Box && (t.Options & kWmfTextOpaque)) {
            *canvas_.Brush = {state_.BkColor, bsSolid};
            canvas_.FillRect(box);
        }
        // This comes after the box is filled, since a text record without characters can still
        // paint its box.
        if (text.empty()) return;
        const bool updatesCurrent = state_.TextAlign & kWmfAlignUpdateCurrent;
        // With this flag the record's own point is ignored and the text starts where the pen
        // stands.
        const TPoint reference = updatesCurrent ? canvas_.PenPos : Map(t.At);
        const int width = canvas_.TextWidth(text), height = canvas_.TextHeight(text);
        int x = reference.x, y = reference.y;
        // The bits for centre include the bit for right, and those for baseline the bit for
        // bottom, so one mask separates the cases; the full mask is compared first.
        const uint16_t across = state_.TextAlign & kWmfAlignCenter, down = state_.TextAlign & kWmfAlignBaseline;
        if (across == kWmfAlignCenter) x -= width / 2;
        else if (across == kWmfAlignRight) x -= width;
        if (down == kWmfAlignBaseline) y -= canvas_.TextAscent();
        else if (down == kWmfAlignBottom) y -= height;
        TRect shown = Bounds(x, y, width, height);
        // Clipping narrows the rectangle but leaves x and y alone, so the text is cut by the box
        // and not shifted into it.
        if (t.Box && (t.Options & kWmfTextClipped) && !IntersectRect(shown, shown, box)) return;
        // The brush Prepare set gives way to the text's background here; the next figure's Prepare
        // brings the selected one back.
        if (state_.BkOpaque) *canvas_.Brush = {state_.BkColor, bsSolid};
        else canvas_.Brush->Style = bsClear;
        canvas_.TextRect(shown, x, y, text);
        // Text aligned left moves the pen on by its width, aligned right moves it back, and
        // centred leaves it at the reference point.
        if (updatesCurrent)
            canvas_.PenPos.x = reference.x + (across == kWmfAlignCenter ? 0 : across == kWmfAlignRight ? -width : width);
    }

    void Block(int index, const WmfBlock& block) override {
        // The bitmap comes from those decoded when the file was read, found by the walk's number;
        // the bytes in the block are not decoded again.
        if (index < 0 || size_t(index) >= picture_.Bitmaps.size()) return;
        Prepare();
        const Dib& dib = *picture_.Bitmaps[size_t(index)];
        // The same sum as in CheckingSink::Block, which has checked that the part lies within the
        // bitmap; the two must stay alike.
        const int top = block.BottomUp ? dib.height - block.SrcY - block.SrcHeight : block.SrcY;
        canvas_.DrawPixels(Map(block.Dest), dib, Bounds(block.SrcX, top, block.SrcWidth, block.SrcHeight), block.Rop,
                           std::nullopt);
    }

    void SaveDC() override { saved_.push_back(state_); }
    void RestoreDC(int which) override {
        // Negative counts back from the last saved, positive from the first.
        const int64_t count = int64_t(saved_.size());
        // With three states saved, -1 gives place 2, the latest, and 1 gives place 0, the first.
        // Zero and places outside the list are ignored.
        const int64_t keep = which < 0 ? count + which : which - 1;
        if (which == 0 || keep < 0 || keep >= count) return;
        state_ = saved_[size_t(keep)];
        // The restored state goes from the list together with those saved after it.
        saved_.resize(size_t(keep));
    }

private:
    int X(int x) const {
        // With origin 100, extent 400 and a destination 200 wide starting at 10, x = 300 maps to
        // 10 + 200 * 200 / 400 = 110. A negative extent mirrors the axis.
        return Near(dest_.Left + DivideRounded(int64_t(x - state_.WindowOrg.x) * dest_.Width(), state_.WindowExt.x));
    }
    int Y(int y) const {
        return Near(dest_.Top + DivideRounded(int64_t(y - state_.WindowOrg.y) * dest_.Height(), state_.WindowExt.y));
    }
    TPoint Map(TPoint p) const { return {X(p.x), Y(p.y)}; }
    TRect Map(const TRect& r) const { return Rect(X(r.Left), Y(r.Top), X(r.Right), Y(r.Bottom)); }
    std::vector<TPoint> Map(const std::vector<TPoint>& points) const {
        std::vector<TPoint> mapped;
        mapped.reserve(points.size());
        for (const TPoint& p : points) mapped.push_back(Map(p));
        return mapped;
    }
    // A length across or down, as the window is mapped.
    int64_t Across(int length) const { return DivideRounded(int64_t(length) * std::abs(dest_.Width()), std::abs(state_.WindowExt.x)); }
    // Signs are dropped, so a mirrored window does not give negative font heights.
    int64_t Down(int length) const { return DivideRounded(int64_t(length) * std::abs(dest_.Height()), std::abs(state_.WindowExt.y)); }

    // The canvas takes the selected objects at the window's present scale.
    void Prepare() {
        *canvas_.Pen = state_.Pen;
        // A pen that scales to nothing, or has width 0, still draws one pixel wide. Width is
        // scaled by the horizontal ratio alone.
        canvas_.Pen->Width = Near(std::max<int64_t>(1, Across(state_.Pen.Width)));
        // The mode is kept apart from the selected pen, so selecting another pen does not change
        // it; it is set once the pen has been copied.
        canvas_.Pen->Mode = state_.Rop2;
        *canvas_.Brush = state_.Brush;
        canvas_.PolyFillMode = state_.FillMode;
        TFont font;
        font.SetPixelsPerInch(pixelsPerInch_);
        const WmfFont& f = state_.Font;
        if (!f.Face.empty()) font.Name = f.Face;
        if (f.Height != 0) {
            // At 96 pixels to an inch the limit is 20 * 96 = 1920 pixels.
            const int64_t tallest = int64_t(kTallestFontInches) * pixelsPerInch_;
            const int64_t height = std::clamp<int64_t>(Down(std::abs(f.Height)), 1, tallest);
            // The sign is kept because it has a meaning: a negative height measures the
            // characters, a positive one the whole line cell.
            font.Height = int(f.Height < 0 ? -height : height);
        }
        if (f.Weight >= kWmfBoldWeight) font.Style.insert(fsBold);
        if (f.Italic) font.Style.insert(fsItalic);
        if (f.Underline) font.Style.insert(fsUnderline);
        if (f.StrikeOut) font.Style.insert(fsStrikeOut);
        font.Charset = f.Charset;
        font.Color = state_.TextColor;
        *canvas_.Font = font;
    }

    const WmfPicture& picture_;
    TCanvas& canvas_;
    const TRect dest_;
    const int pixelsPerInch_;
    PlayState state_;
    std::vector<PlayState> saved_;
};

// The canvas's drawing settings, put back when the picture has played.
class KeptSettings {
public:
    // Takes copies, since the canvas's own pen, brush and font are overwritten during play.
    explicit KeptSettings(TCanvas& canvas)
        : canvas_(canvas), pen_(*canvas.Pen), brush_(*canvas.Brush), font_(*canvas.Font), penPos_(canvas.PenPos),
          copyMode_(canvas.CopyMode), fillMode_(canvas.PolyFillMode) {}
    // Runs also when drawing throws, so the caller gets its settings back either way.
    ~KeptSettings() {
        *canvas_.Pen = pen_;
        *canvas_.Brush = brush_;
        *canvas_.Font = font_;
        canvas_.PenPos = penPos_;
        canvas_.CopyMode = copyMode_;
        canvas_.PolyFillMode = fillMode_;
    }
    // A copy would put the settings back a second time, perhaps over later changes.
    KeptSettings(const KeptSettings&) = delete;
    KeptSettings& operator=(const KeptSettings&) = delete;

private:
    TCanvas& canvas_;
    const TPen pen_;
    const TBrush brush_;
    const TFont font_;
    const TPoint penPos_;
    const TCopyMode copyMode_;
    const TFillMode fillMode_;
};

}  // namespace

void PlayWmf(const WmfPicture& picture, TCanvas& canvas, const TRect& dest) {
    // A destination of negative width or height passes and mirrors the picture; one without area
    // has nothing to show.
    if (picture.Bytes.empty() || dest.Width() == 0 || dest.Height() == 0) return;
    // Must be made before the sink draws, while the canvas still holds the caller's settings.
    const KeptSettings kept(canvas);
    CanvasSink sink(picture, canvas, dest);
    // The headers and the name are temporaries that the walk holds by reference; they last until
    // this statement ends, and so through the whole walk.
    WalkWmfRecords(picture.Bytes, ReadWmfHeaders(picture.Bytes, "metafile"), "metafile", sink);
}
