/*
 * Lays a report out into pages, as a state machine that can stop after any finished page. Advance
 * does one unit of work by phase: the start with titles, one data row, or the summary. Step
 * repeats it until a page is complete, and HasPage and Finish repeat Step. Bands of rows and the
 * summary go through Place, which changes column or page when they don't fit, while titles and
 * column headers go straight to PutBand. The data set's cursor, the totals and the position y_
 * carry over between steps.
 */
#include "platform/reports/ReportProducer.h"

#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

namespace {
// Tolerance for bands that fill a column exactly.
constexpr double kFitAllowance = 1e-6;
}

TReportProducer::TReportProducer(TQuickRep& report) : report_(report) {
    for (TQRBand* band : report_.Bands())
        for (TQRPrintable* element : band->Elements())
            if (auto* expr = dynamic_cast<TQRExpr*>(element)) totals_.Add(*expr);
}

// Steps just as far as the page asked for. The count is tested again afterwards, because a step
// can end the production without adding a page.
bool TReportProducer::HasPage(int index) {
    while (PagesReady() <= index && Step()) {
    }
    return index >= 0 && index < PagesReady();
}

// One step may finish several pages, when a single row's bands run over more than one. The row is
// completed before the step returns, so production pauses between rows.
bool TReportProducer::Step() {
    if (Done()) return false;
    const size_t before = pages_.size();
    try {
        while (!Done() && pages_.size() == before) Advance();
    } catch (...) {
        // Ends the production, so that a later call doesn't resume in the middle of a failed row.
        phase_ = Phase::Done;
        throw;
    }
    return true;
}

void TReportProducer::Finish() {
    while (Step()) {
    }
}

void TReportProducer::Advance() {
    switch (phase_) {
        case Phase::Start: Begin(); break;
        case Phase::Rows: PrintRow(); break;
        case Phase::Summary: PrintSummary(); break;
        case Phase::Done: break;
    }
}

void TReportProducer::Begin() {
    TDataSet* data = report_.DataSet;
    if (data) data->First();
    // A missing data set counts as empty: with PrintIfEmpty on, the report still gets its titles,
    // headers and summary.
    const bool empty = !data || data->Eof();
    if (empty && !report_.PrintIfEmpty) {
        phase_ = Phase::Done;
        return;
    }
    OpenPage();
    // Titles are placed before the first column starts, across the full printable width and
    // without a fit test.
    for (TQRBand* title : BandsOf(rbTitle)) PutBand(*title, report_.Page.PrintableWidth(), -1, -1);
    StartColumn();
    row_ = 0;
    phase_ = empty ? Phase::Summary : Phase::Rows;
}

void TReportProducer::PrintRow() {
    TDataSet& data = *report_.DataSet;
    // row_ counts from 0 and RecNo from 1, so row_ 4 expects record 5.
    if (data.RecNo() != row_ + 1) data.SetRecNo(row_ + 1);  // someone moved it between pages
    // A column header printed because this row overflowed therefore already includes the row in
    // its totals.
    totals_.Accumulate(data);  // running totals include the row they print beside
    for (TQRBand* detail : BandsOf(rbDetail)) Place(*detail, row_, -1);
    for (TQRBand* band : BandsOf(rbSubDetail)) {
        TDataSet* rows = static_cast<TQRSubDetail*>(band)->DataSet;
        if (!rows) continue;
        int sub = 0;
        // Each sub-detail band rewinds its data set for the current main row and numbers its rows
        // from 0; a subRow of -1 marks a band that has none.
        for (rows->First(); !rows->Eof(); rows->Next()) Place(*band, row_, sub++);
    }
    data.Next();
    ++row_;
    if (data.Eof()) phase_ = Phase::Summary;
}

void TReportProducer::PrintSummary() {
    for (TQRBand* summary : BandsOf(rbSummary)) Place(*summary, -1, -1);
    // The page in progress is stored here, as NextColumn stores just the pages it leaves.
    pages_.push_back(std::move(current_));
    phase_ = Phase::Done;
}

std::vector<TQRBand*> TReportProducer::BandsOf(TQRBandType type) const {
    std::vector<TQRBand*> bands;
    for (TQRBand* band : report_.Bands())
        if (band->BandType == type) bands.push_back(band);
    return bands;
}

// On A4 upright with margins of 10 the column ends at 287, so a band 20 high at 270 would reach
// 290 and moves on. A band taller than a whole column moves until it meets an empty column at the
// top margin, and is then placed there and runs over the end. Without that second condition the
// loop would not finish.
void TReportProducer::Place(TQRBand& band, int row, int subRow) {
    // An empty column below the first page's title still gains by moving on;
    // one that starts at the top margin is as roomy as any, and takes it.
    while (y_ + band.Height > ColumnBottom() + kFitAllowance &&
           (columnHasBands_ || ColumnTop() > report_.Page.TopMargin + kFitAllowance))
        NextColumn();
    PutBand(band, report_.Page.ColumnWidth(), row, subRow);
    columnHasBands_ = true;
}

void TReportProducer::PutBand(TQRBand& band, double width, int row, int subRow) {
    TPlacedBand placed;
    placed.Type = band.BandType;
    placed.Name = band.Name;
    placed.Column = column_;
    placed.Row = row;
    placed.SubRow = subRow;
    placed.Box = {report_.Page.ColumnLeft(column_), y_, width, band.Height};
    placed.Color = band.Color;
    placed.Frame = band.Frame;
    // Elements are evaluated here, so their values are those of the rows and totals at this
    // moment, after any page change.
    for (TQRPrintable* element : band.Elements()) placed.Items.push_back(element->Printed(placed.Box, totals_));
    current_.Bands.push_back(std::move(placed));
    y_ += band.Height;
}

void TReportProducer::OpenPage() {
    current_ = TReportPage{};
    current_.Number = PagesReady() + 1;
    current_.Width = report_.Page.PaperWidth();
    current_.Length = report_.Page.PaperLength();
    column_ = 0;
    y_ = report_.Page.TopMargin;
}

void TReportProducer::NextColumn() {
    if (column_ + 1 < report_.Page.Columns) {
        ++column_;
    } else {
        // The finished page is stored before OpenPage, which derives the new page's number from
        // the count of stored pages.
        pages_.push_back(std::move(current_));
        OpenPage();
    }
    StartColumn();
}

void TReportProducer::StartColumn() {
    y_ = ColumnTop();
    // Headers don't set this flag, so a column holding nothing else still counts as empty in
    // Place.
    columnHasBands_ = false;
    for (TQRBand* header : BandsOf(rbColumnHeader)) PutBand(*header, report_.Page.ColumnWidth(), -1, -1);
}

double TReportProducer::ColumnTop() const {
    double top = report_.Page.TopMargin;
    // On page 1 the columns start below the titles: a top margin of 10 and a title 25 high give
    // 35, in the second column too.
    if (current_.Number == 1)
        for (TQRBand* title : BandsOf(rbTitle)) top += title->Height;
    return top;
}

double TReportProducer::ColumnBottom() const { return report_.Page.PaperLength() - report_.Page.BottomMargin; }
