#pragma once
// The running values of a report's expressions during one production: each
// production counts afresh, so a preview still being laid out and a print
// made meanwhile never share a total.
#include <map>

#include "platform/reports/Expression.h"

class TQRExpr;

class TReportTotals {
public:
    void Add(const TQRExpr& element);
    // Takes in the current row of the report's data set for every expression.
    void Accumulate(const TDataSet& dataSet);
    // The running value of an element added before; null for one that has no expression.
    TQRExpression* Of(const TQRExpr& element);

private:
    std::map<const TQRExpr*, TQRExpression> totals_;
};
