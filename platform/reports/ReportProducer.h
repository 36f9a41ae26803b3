#pragma once
// Lays a report out page by page from its bands and its data set's rows:
// the title once at the top of the first page; the column header at the
// head of every column of every page; a detail band for each row, down the
// first column, then the next, then on a new page; after each detail its
// sub-detail bands, one per row of their data sets; the summary once after
// the last row. A band that does not fit in what is left of its column
// moves whole to the next column, or page, where there is more room; one
// taller than a whole column is placed at the top of one, cut at the margin. Pages are produced as they are asked
// for, so the first can be shown while the rest are still to come.
#include <vector>

#include "platform/reports/PageLayout.h"
#include "platform/reports/ReportTotals.h"

class TQuickRep;
class TQRBand;

class TReportProducer {
public:
    // Starts from the data set's first row.
    explicit TReportProducer(TQuickRep& report);

    // Lays out until page `index` (from 0) is complete or the report has
    // ended; true when that page exists.
    bool HasPage(int index);
    // Lays out one more page; false once the report has ended. A failure
    // (an unreadable picture, a field that is not there) ends the report
    // with the pages complete so far, and is thrown on.
    bool Step();
    void Finish();
    bool Done() const { return phase_ == Phase::Done; }
    // Pages complete so far: every page once Done.
    int PagesReady() const { return static_cast<int>(pages_.size()); }
    const TReportPage& Page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    const std::vector<TReportPage>& Pages() const { return pages_; }
    // Hands the pages over, leaving none.
    std::vector<TReportPage> TakePages() { return std::move(pages_); }

private:
    enum class Phase { Start, Rows, Summary, Done };

    void Advance();
    void Begin();
    void PrintRow();
    void PrintSummary();
    std::vector<TQRBand*> BandsOf(TQRBandType type) const;
    // Places a band in the current column, moving on first when it does not fit.
    void Place(TQRBand& band, int row, int subRow);
    void PutBand(TQRBand& band, double width, int row, int subRow);
    void OpenPage();
    void NextColumn();
    void StartColumn();
    double ColumnTop() const;
    double ColumnBottom() const;

    TQuickRep& report_;
    TReportTotals totals_;
    Phase phase_ = Phase::Start;
    int row_ = 0;
    std::vector<TReportPage> pages_;  // complete
    TReportPage current_;
    int column_ = 0;
    double y_ = 0;
    bool columnHasBands_ = false;  // beyond its header
};
