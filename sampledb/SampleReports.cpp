/*
 * Sets the page, band and text properties the reports have in common, from one set of
 * measurements. A report gets its page first, then its bands, and each label or data text is
 * attached to the band the caller passes. The functions create no components and keep no state;
 * they overwrite properties of the ones they are given, so a report's own changes belong after
 * these calls.
 */
#include "sampledb/SampleReports.h"

namespace {
// Lengths are in millimetres and the two text sizes in points. The margins leave 118.27 of the
// width for the columns.
constexpr double kPaperWidth = 128.27;
constexpr double kMargin = 5.00;
constexpr double kTitleHeight = 8.47;
constexpr double kTitleTextTop = 0.79;
constexpr double kTitleTextHeight = 6.88;
constexpr double kTitleSize = 16;
constexpr double kHeaderHeight = 8.47;
// Top and height add up to 8.05, inside the header band's 8.47, so the line under a heading stays
// within the band.
constexpr double kHeadingTop = 3.39;
constexpr double kHeadingHeight = 4.66;
constexpr double kTextSize = 10;
constexpr double kDataTextHeight = 4.50;
const char* const kFace = "Arial";

TQRFont ReportFont(double size, TColor color, TFontStyles style = {}) { return {kFace, size, color, std::move(style)}; }
}  // namespace

void DesignSheetPage(TQuickRep& report, double length, const String& title) {
    report.Page.PaperSize = Custom;
    report.Page.Width = kPaperWidth;
    report.Page.Length = length;
    report.Page.Orientation = poPortrait;
    report.Page.TopMargin = report.Page.BottomMargin = kMargin;
    report.Page.LeftMargin = report.Page.RightMargin = kMargin;
    report.Page.Columns = 1;
    report.Page.ColumnSpace = 0;
    // Replaces the settings as a whole, so printer choices made before this call are lost.
    report.PrinterSettings = TQRPrinterSettings{};  // 1 copy, no duplex, all pages, first bin
    report.PrintIfEmpty = false;
    report.ReportTitle = title;
}

void DesignTitleBand(TQuickRep& report, TQRBand& band, TQRLabel& title, const String& text) {
    band.SetParent(&report);
    band.BandType = rbTitle;
    band.Height = kTitleHeight;
    title.SetParent(&band);
    title.Caption = text;
    title.Top = kTitleTextTop;
    title.Height = kTitleTextHeight;
    // No left position or width is set here, because the title is placed by aligning it to the
    // band.
    title.AlignToBand = true;
    title.Alignment = taCenter;
    title.AutoSize = true;
    title.Font = ReportFont(kTitleSize, clNavy, {fsBold, fsItalic});
    title.Color = clWhite;
    title.Transparent = false;
}

void DesignColumnHeaderBand(TQuickRep& report, TQRBand& band) {
    band.SetParent(&report);
    band.BandType = rbColumnHeader;
    band.Height = kHeaderHeight;
}

void DesignHeading(TQRBand& band, TQRLabel& heading, const String& caption, double left, double width,
                   TAlignment alignment) {
    heading.SetParent(&band);
    heading.Caption = caption;
    heading.Left = left;
    heading.Top = kHeadingTop;
    heading.Width = width;
    heading.Height = kHeadingHeight;
    heading.Alignment = alignment;
    heading.Font = ReportFont(kTextSize, clBlack, {fsBold});
    heading.Transparent = true;
    // Only the bottom edge is switched on; the other edges are left as they were.
    heading.Frame.DrawBottom = true;
    heading.Frame.Color = clBlack;
}

// The caller chooses the type, so one function serves both main rows and sub-detail rows. The
// height must cover the lowest data text: one at top 0.5 ends at 5.00.
void DesignRowBand(TQuickRep& report, TQRBand& band, TQRBandType type, double height) {
    band.SetParent(&report);
    band.BandType = type;
    band.Height = height;
}

void DesignDataText(TQRBand& band, TQRDBText& text, TDataSet* dataSet, const String& field, double left,
                    double top, double width, TAlignment alignment) {
    text.SetParent(&band);
    text.DataSet = dataSet;
    text.DataField = field;
    text.Left = left;
    text.Top = top;
    text.Width = width;
    text.Height = kDataTextHeight;
    text.Alignment = alignment;
    text.Font = ReportFont(kTextSize, clWindowText);
    text.Color = clWhite;
    text.Transparent = false;
    // With a fixed width and word wrap, a long value breaks into lines instead of running over the
    // next column.
    text.AutoSize = false;
    text.WordWrap = true;
}
