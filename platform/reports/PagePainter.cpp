/*
 * Paints laid-out pages through a canvas measured in whole units, kUnitsPerMm to the millimetre,
 * so one PaintPage serves both the preview image and paged devices. It fills the sheet, then draws
 * each band's ground, items and frame; PaintItem keeps the same order within an item, with its
 * text or picture in the middle. Later drawing covers earlier, so this order decides what stays
 * visible. RenderPage and PaintPages set up the surface and choose the pages.
 */
#include "platform/reports/internal/PagePainter.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/graphics/internal/PageDocument.h"
#include "platform/graphics/internal/PreviewPage.h"

namespace {

int Units(double mm) { return int(std::lround(mm * kUnitsPerMm)); }

// Rounds the edges and not the width and height, so boxes that share an edge round it alike and
// leave no gap between them.
TRect Units(const TMmRect& box) { return Rect(Units(box.Left), Units(box.Top), Units(box.Right()), Units(box.Bottom())); }

TPageSize SizeOf(const TReportPage& page) { return {page.Width, page.Length}; }

void Fill(TCanvas& c, const TRect& r, TColor color) {
    c.Brush->Style = bsSolid;
    c.Brush->Color = color;
    c.FillRect(r);
}

void UseFont(TCanvas& c, const TQRFont& font) {
    c.Font->Name = font.Name;
    // A negative height means the height of the characters without the leading, as in Windows
    // fonts: 10 points at 96 pixels per inch give -13.
    c.Font->Height = -int(std::lround(font.Size * c.Font->PixelsPerInch / kPointsPerInch));
    c.Font->Color = font.Color;
    c.Font->Style = font.Style;
}

// The text broken at blanks into lines no wider than the box; a word wider
// than the box stands on a line of its own.
std::vector<String> WrappedLines(const TCanvas& c, const String& text, int width) {
    std::vector<String> lines;
    String line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == String::npos) end = text.size();
        const String word = text.substr(start, end - start);
        // Doubled blanks yield an empty word, which still adds its blank inside a line; blanks at
        // the start of a line vanish.
        const String longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && c.TextWidth(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

void PaintText(TCanvas& c, const TRect& box, const TPlacedItem& item) {
    UseFont(c, item.Font);
    // The clear brush leaves the ground visible behind the letters, which a transparent item
    // relies on.
    c.Brush->Style = bsClear;
    const std::vector<String> lines = item.WordWrap ? WrappedLines(c, item.Text, box.Width()) : std::vector{item.Text};
    const int lineHeight = c.TextHeight(item.Text);
    int y = box.Top;
    for (const String& line : lines) {
        int x = box.Left;
        if (item.Alignment == taCenter) x += (box.Width() - c.TextWidth(line)) / 2;
        if (item.Alignment == taRightJustify) x += box.Width() - c.TextWidth(line);
        c.TextRect(box, x, y, line);
        y += lineHeight;
        // A line that starts inside the box is still drawn; the first one that would start at or
        // below its bottom ends the loop.
        if (y >= box.Bottom) break;
    }
}

void PaintPicture(TCanvas& c, const TRect& box, const TPlacedItem& item) {
    if (!item.Picture) return;
    const Dib& picture = *item.Picture;
    if (item.StretchPicture) {
        c.DrawPixels(box, picture, Rect(0, 0, picture.width, picture.height), cmSrcCopy, std::nullopt);
        return;
    }
    // At the design's scale from the top-left corner, cut at the box's edges.
    const double unitsPerPixel = DesignPixelsToMm(1) * kUnitsPerMm;
    // Counts the whole picture pixels that fit: a box 10 mm wide holds 37.8 design pixels, so at
    // most 37 columns are drawn. A smaller picture keeps its size and leaves the rest of the box
    // bare.
    const int width = std::min(picture.width, int(box.Width() / unitsPerPixel));
    const int height = std::min(picture.height, int(box.Height() / unitsPerPixel));
    const TRect dest = Bounds(box.Left, box.Top, int(std::lround(width * unitsPerPixel)), int(std::lround(height * unitsPerPixel)));
    c.DrawPixels(dest, picture, Rect(0, 0, width, height), cmSrcCopy, std::nullopt);
}

void PaintFrame(TCanvas& c, const TRect& r, const TQRFrame& frame) {
    if (!frame.Any()) return;
    const int width = std::max(1, Units(frame.Width));
    c.Pen->Color = frame.Color;
    c.Pen->Width = width;
    c.Pen->Style = psSolid;
    c.Pen->Mode = pmCopy;
    // Moves each line inwards by half the pen, so the stroke lies within the box: with a pen of 26
    // units the top line runs 13 units below the edge.
    const int inset = width / 2;
    auto line = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    if (frame.DrawTop) line(r.Left, r.Top + inset, r.Right, r.Top + inset);
    if (frame.DrawBottom) line(r.Left, r.Bottom - inset, r.Right, r.Bottom - inset);
    if (frame.DrawLeft) line(r.Left + inset, r.Top, r.Left + inset, r.Bottom);
    if (frame.DrawRight) line(r.Right - inset, r.Top, r.Right - inset, r.Bottom);
}

void PaintItem(TCanvas& c, const TPlacedItem& item) {
    const TRect box = Units(item.Box);
    if (!item.Transparent) Fill(c, box, item.Color);
    if (item.Kind == TPlacedKind::Picture) PaintPicture(c, box, item);
    else if (!item.Text.empty()) PaintText(c, box, item);
    PaintFrame(c, box, item.Frame);
}

}  // namespace

void PaintPage(TCanvas& c, const TReportPage& page) {
    Fill(c, Rect(0, 0, Units(page.Width), Units(page.Length)), clWhite);
    for (const TPlacedBand& band : page.Bands) {
        const TRect box = Units(band.Box);
        Fill(c, box, band.Color);
        for (const TPlacedItem& item : band.Items) PaintItem(c, item);
        PaintFrame(c, box, band.Frame);
    }
}

QImage RenderPage(const TReportPage& page, double dotsPerInch) {
    // The resolution is a whole number of at least 1, so a tiny scale cannot round down to zero.
    PreviewPage preview(SizeOf(page), std::max(1, int(std::lround(dotsPerInch))), kHundredthsOfMillimetre);
    PaintPage(preview.Canvas(), page);
    return preview.Image();
}

void PaintPages(QPagedPaintDevice& device, const std::vector<TReportPage>& pages, int first, int last) {
    // The document is set up with the size of page `first`, and at() throws when that index is out
    // of range. It opens with a page to paint on, so NewPage is called only from the second one
    // on.
    PageDocument document(device, SizeOf(pages.at(size_t(first))), kHundredthsOfMillimetre);
    for (int i = first; i <= last; ++i) {
        if (i > first) document.NewPage();
        PaintPage(document.Canvas(), pages.at(size_t(i)));
    }
    document.EndDocument();
}
