#pragma once
// The report component: a page (paper size, orientation, margins, columns),
// the bands in the order they were given, the data set whose rows the detail
// bands print, and the printer settings. It lies on its window showing the
// bands as a reader would see the design, at the design's scale; Preview
// and Print produce the report anew from the data set's first row.
#include <memory>
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/forms/Control.h"
#include "platform/reports/PageLayout.h"

class TQRBand;
class TQRPreview;

enum TQRPaperSize { A4, Letter, Custom };
enum TPrinterOrientation { poPortrait, poLandscape };

struct TQRPage {
    TQRPaperSize PaperSize = A4;
    // Used for Custom; the other sizes bring their own.
    double Width = 210;
    double Length = 297;
    TPrinterOrientation Orientation = poPortrait;
    double TopMargin = 10;
    double BottomMargin = 10;
    double LeftMargin = 10;
    double RightMargin = 10;
    int Columns = 1;
    double ColumnSpace = 0;  // between two columns

    // The sheet as printed, the orientation applied.
    double PaperWidth() const;
    double PaperLength() const;
    double PrintableWidth() const { return PaperWidth() - LeftMargin - RightMargin; }
    // One column's share of the printable width, in whole design pixels.
    double ColumnWidth() const;
    double ColumnLeft(int column) const { return LeftMargin + column * (ColumnWidth() + ColumnSpace); }
};

enum TQRBin { bnFirst, bnAuto };

struct TQRPrinterSettings {
    int Copies = 1;
    bool Duplex = false;
    // Pages to print, from 1; 0 and 0 print them all.
    int FirstPage = 0;
    int LastPage = 0;
    TQRBin OutputBin = bnFirst;
};

class TQuickRep : public TGraphicControl {
public:
    explicit TQuickRep(TComponent* owner);
    ~TQuickRep() override;
    String ClassName() const override { return "TQuickRep"; }

    TDataSet* DataSet = nullptr;
    TQRPage Page;
    TQRPrinterSettings PrinterSettings;
    // With it off, a data set without rows produces no pages at all.
    bool PrintIfEmpty = true;
    // Names the preview window and the file written when there is no printer.
    String ReportTitle;

    const std::vector<TQRBand*>& Bands() const { return bands_; }

    // Produces the report and shows it in the preview window; the first page
    // shows at once, later pages are laid out while the window is open. A
    // report without pages (an empty table, print-if-empty off) says so in a
    // message instead.
    void Preview();
    // Produces the report and sends it to the printer the print dialog
    // chooses, with the printer settings; without any printer it writes
    // "<ReportTitle>.pdf" in the current folder and says so.
    void Print();
    // The preview window last opened, until the next Preview.
    TQRPreview* PreviewWindow() const { return preview_.get(); }

    // The whole report laid out, for printing and for tests.
    std::vector<TReportPage> Prepare();
    // The bands as the design shows them, stacked from the top margin.
    TReportPage DesignPage() const;

    // Draws the design view; a design unchanged since the last paint is not drawn again.
    void Paint() override;

    // For bands.
    void AddBand(TQRBand* band);
    void RemoveBand(TQRBand* band);

private:
    void SayEmpty() const;

    struct DrawnDesign;

    std::vector<TQRBand*> bands_;
    std::unique_ptr<TQRPreview> preview_;
    std::unique_ptr<DrawnDesign> drawnDesign_;
};
