/*
 * Holds a report's page geometry and bands, and starts its production. Preview and Print each
 * create a fresh TReportProducer: Preview needs just the first page before its window opens and
 * hands the producer over to it, while Print runs the production to its end. The design view takes
 * another path: DesignPage stacks the bands once without reading rows, and Paint keeps the
 * resulting image until that page changes.
 */
#include "platform/reports/QuickRep.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/forms/Dialogs.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/reports/Band.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/reports/Printable.h"
#include "platform/reports/ReportProducer.h"
#include "platform/reports/ReportTexts.h"
#include "platform/reports/internal/PagePainter.h"
#include "platform/reports/internal/Printing.h"

namespace {

struct PaperDimensions {
    TQRPaperSize Size;
    double Width, Length;
};
// Custom has no entry here, so Upright falls through to the page's own Width and Length.
const PaperDimensions kPapers[] = {{A4, 210, 297}, {Letter, 215.9, 279.4}};

// The sheet's width and length standing upright: the paper size's, or the page's own.
std::pair<double, double> Upright(const TQRPage& page) {
    for (const PaperDimensions& p : kPapers)
        if (p.Size == page.PaperSize) return {p.Width, p.Length};
    return {page.Width, page.Length};
}

// How the design view marks a band: a grey outline and the band's kind in
// small grey type at its lower left.
const TColor kDesignOutline = clGray;
constexpr double kDesignCaptionSize = 6;
constexpr double kDesignCaptionHeight = 2.6;
constexpr double kDesignCaptionInset = 0.5;

TPlacedItem BandCaption(const TPlacedBand& band) {
    TPlacedItem caption;
    caption.Text = ReportTexts().BandCaptions[band.Type];
    caption.Font.Size = kDesignCaptionSize;
    caption.Font.Color = kDesignOutline;
    caption.Transparent = true;
    // The caption takes the left half of the band and ends at its bottom edge.
    const double width = band.Box.Width / 2;
    caption.Box = {band.Box.Left + kDesignCaptionInset, band.Box.Bottom() - kDesignCaptionHeight, width, kDesignCaptionHeight};
    return caption;
}

// An element as the design shows it: a picture's place is its outlined box
// with its field's name in the middle.
TPlacedItem DesignedItem(const TQRPrintable& element, const TMmRect& band) {
    // The item carries no picture data, so it is changed into a framed text item, which then shows
    // the field's name.
    TPlacedItem item = element.Designed(band);
    if (item.Kind == TPlacedKind::Picture) {
        item.Kind = TPlacedKind::Text;
        item.Alignment = taCenter;
        item.Frame = {true, true, true, true, kDesignOutline};
    }
    return item;
}

}  // namespace

double TQRPage::PaperWidth() const {
    const auto [width, length] = Upright(*this);
    return Orientation == poPortrait ? width : length;
}

double TQRPage::PaperLength() const {
    const auto [width, length] = Upright(*this);
    return Orientation == poPortrait ? length : width;
}

double TQRPage::ColumnWidth() const {
    // Zero or negative Columns counts as one, which avoids a division by zero. With a printable
    // width of 190, two columns and a space of 5, each column gets (190 - 5) / 2 = 92.5 before
    // snapping to design pixels.
    const int columns = std::max(Columns, 1);
    return SnapToDesignPixels((PrintableWidth() - (columns - 1) * ColumnSpace) / columns);
}

// The design view as last drawn, with the page it shows.
struct TQuickRep::DrawnDesign {
    TReportPage Page;
    QImage Image;
};

TQuickRep::TQuickRep(TComponent* owner) : TGraphicControl(owner) {}

TQuickRep::~TQuickRep() {
    // Walks a copy, because a band that detaches through RemoveBand erases itself from bands_ and
    // would invalidate the loop's iterators. The bands are detached here, not deleted.
    for (TQRBand* band : std::vector<TQRBand*>(bands_)) band->SetParent(nullptr);
}

void TQuickRep::AddBand(TQRBand* band) {
    bands_.push_back(band);
    Invalidate();
}

void TQuickRep::RemoveBand(TQRBand* band) {
    std::erase(bands_, band);
    Invalidate();
}

void TQuickRep::Preview() {
    // The old window and its producer go first, so that they no longer step the data set which the
    // new production rewinds.
    preview_.reset();
    auto producer = std::make_unique<TReportProducer>(*this);
    // This lays out the first page, which the preview's constructor requires. It is false when
    // production ends without a page, and then no preview window remains.
    if (!producer->HasPage(0)) return SayEmpty();
    preview_ = std::make_unique<TQRPreview>(*this, std::move(producer));
    preview_->Show();
}

void TQuickRep::Print() {
    const std::vector<TReportPage> pages = Prepare();
    if (pages.empty()) return SayEmpty();
    PrintReport(pages, PrinterSettings, ReportTitle, SystemPrinters());
}

void TQuickRep::SayEmpty() const {
    MessageBoxA(nullptr, ReportTexts().EmptyReport, ReportTitle.c_str(), MB_OK | MB_ICONINFORMATION);
}

// Runs all steps before taking the pages; an exception from a row passes to the caller and no
// partial report is returned.
std::vector<TReportPage> TQuickRep::Prepare() {
    TReportProducer producer(*this);
    producer.Finish();
    return producer.TakePages();
}

TReportPage TQuickRep::DesignPage() const {
    TReportPage page;
    page.Width = Page.PaperWidth();
    page.Length = Page.PaperLength();
    double y = Page.TopMargin;
    for (const TQRBand* band : bands_) {
        TPlacedBand placed;
        placed.Type = band->BandType;
        placed.Name = band->Name;
        // A title spans the printable width as it does in print; other bands get one column's
        // width, and the design shows just that first column.
        const double width = band->BandType == rbTitle ? Page.PrintableWidth() : Page.ColumnWidth();
        placed.Box = {Page.LeftMargin, y, width, band->Height};
        placed.Color = band->Color;
        placed.Frame = {true, true, true, true, kDesignOutline};
        for (const TQRPrintable* element : band->Elements()) placed.Items.push_back(DesignedItem(*element, placed.Box));
        placed.Items.push_back(BandCaption(placed));
        page.Bands.push_back(std::move(placed));
        // Bands follow in the order they were added, whatever their type, and are not broken at
        // the bottom margin: heights of 20 and 8 under a top margin of 10 start at 10 and 30.
        y += band->Height;
    }
    return page;
}

void TQuickRep::Paint() {
    TReportPage design = DesignPage();
    // The page is rebuilt on each paint and compared by value, so a changed band or element
    // property is noticed without being announced. Just the costlier rendering is saved.
    if (!drawnDesign_ || drawnDesign_->Page != design) {
        QImage image = RenderPage(design, kDesignPixelsPerInch);
        // The image is rendered before the page is moved into the cache, since the move empties
        // `design`.
        drawnDesign_ = std::make_unique<DrawnDesign>(DrawnDesign{std::move(design), std::move(image)});
    }
    GraphicsNative::PaintWith(*Canvas(), ClientRect(), [&](QPainter& p) { p.drawImage(0, 0, drawnDesign_->Image); });
}
