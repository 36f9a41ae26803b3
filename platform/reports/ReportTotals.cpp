/*
 * Keeps a running value for each expression element under the element's address: elements are
 * added first, every row then feeds all the values, and a lookup points into the map.
 */
#include "platform/reports/ReportTotals.h"

#include "platform/reports/Printable.h"

void TReportTotals::Add(const TQRExpr& element) {
    if (!element.Expression().empty()) totals_.emplace(&element, TQRExpression(element.Expression()));
}

void TReportTotals::Accumulate(const TDataSet& dataSet) {
    for (auto& [element, total] : totals_) total.Accumulate(dataSet);
}

TQRExpression* TReportTotals::Of(const TQRExpr& element) {
    const auto found = totals_.find(&element);
    return found == totals_.end() ? nullptr : &found->second;
}
