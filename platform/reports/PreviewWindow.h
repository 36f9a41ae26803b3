#pragma once
// The report engine's preview window: the pages drawn at screen resolution,
// page navigation with the page number and count, zoom (whole page, page
// width, 100 %, in and out), print, save as PDF, page thumbnails and a search
// that moves to the page holding a text. It shows the first page at once and
// lays the later ones out while it is open, from the message loop; a page is
// drawn only when it is shown.
#include <memory>

#include "platform/graphics/Dib.h"
#include "platform/reports/QuickRep.h"
#include "platform/reports/ReportProducer.h"

enum class TPreviewAction {
    First, Prior, Next, Last, WholePage, PageWidth, ActualSize, ZoomIn, ZoomOut, Print, SavePdf, Close
};

class TQRPreview {
public:
    // The producer has laid out at least the first page.
    TQRPreview(TQuickRep& report, std::unique_ptr<TReportProducer> producer);
    ~TQRPreview();
    TQRPreview(const TQRPreview&) = delete;
    TQRPreview& operator=(const TQRPreview&) = delete;

    void Show();
    bool Visible() const;
    String Caption() const;

    // The page shown, from 0.
    int PageIndex() const { return page_; }
    void GotoPage(int index);
    int PagesReady() const { return producer_->PagesReady(); }
    bool LayoutDone() const { return producer_->Done(); }
    // Lays out the next page now (the message loop does this by itself).
    void LayOutStep();
    // "Страница 2 из 10".
    String PageLabel() const;

    bool Enabled(TPreviewAction action) const;
    // What the action's button does when clicked.
    void Trigger(TPreviewAction action);
    // Percent of the page's real size on a 96-per-inch screen.
    double Zoom() const { return zoom_; }

    // Moves to the next page, after the one shown and round to the start,
    // holding the text; false (and a message) when no page holds it.
    bool Find(const String& text);

    // The page shown, as drawn on the screen.
    Dib ShownPage() const;
    // How many times a page has been drawn for the screen (thumbnails apart).
    int PagesDrawn() const { return drawn_; }
    int ThumbnailsDrawn() const;

private:
    struct Widgets;
    void Refresh();
    void ShowPage();
    void SetZoom(double percent);
    double FitZoom(bool wholePage) const;
    void FinishLayout();
    void SavePdf();

    TQuickRep& report_;
    std::unique_ptr<TReportProducer> producer_;
    std::unique_ptr<Widgets> ui_;
    int page_ = 0;
    double zoom_ = 100;
    int drawn_ = 0;
};
