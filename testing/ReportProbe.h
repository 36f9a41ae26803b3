#pragma once
// What the report programs' tests share: the bands of a laid-out report, a
// comparison of two drawings of a page, and a run of a program whose table
// is missing.
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"
#include "platform/reports/PageLayout.h"
#include "testing/ProgramRun.h"

struct PlacedOnPage {
    int Page;  // from 1
    const TPlacedBand* Band;
};
// Every band of the type, in the order printed. The bands point into the
// pages, so pages that end with the statement are refused.
std::vector<PlacedOnPage> BandsOfType(const std::vector<TReportPage>& pages, TQRBandType type);
std::vector<PlacedOnPage> BandsOfType(const std::vector<TReportPage>&& pages, TQRBandType type) = delete;

// The share of pixels whose grey levels differ by more than a third of the
// range (ink in one drawing where the other has paper), over the area both
// cover; 1 when their sizes differ by more than a pixel's rounding.
double InkDifference(const Dib& a, const Dib& b);
// The share of pixels darker than mid-grey.
double InkShare(const Dib& page);

// Runs the program with BCDEMOS naming a database that holds every sample
// table but `missing`, dialogs written to standard error.
Transcript RunWithoutTable(const std::string& program, const std::string& missing);
