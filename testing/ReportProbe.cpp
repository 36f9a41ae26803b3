/*
 * Measures laid-out and drawn report pages for tests, and runs a report program against an
 * incomplete sample database. The ink measures share one grey conversion and return a share of the
 * pixels looked at, so a test's threshold does not depend on the page's size. The program run
 * writes its files by relative name, so it relies on the work folder being the current directory.
 */
#include "testing/ReportProbe.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "sampledb/SampleSchema.h"
#include "testing/WorkFolder.h"

namespace {
// Weighs the first three of a pixel's four bytes alike, so their order does not matter, and
// ignores the fourth. The remainder is dropped: 255, 255 and 254 give 254.
int Grey(const Dib& dib, int x, int y) {
    const uint8_t* px = dib.Row(y) + x * 4;
    return (px[0] + px[1] + px[2]) / 3;
}
// The comparison is strict: levels exactly 85 apart still count as the same.
constexpr int kInkStep = 85;
constexpr int kMidGrey = 128;
}  // namespace

std::vector<PlacedOnPage> BandsOfType(const std::vector<TReportPage>& pages, TQRBandType type) {
    std::vector<PlacedOnPage> bands;
    for (const TReportPage& page : pages)
        for (const TPlacedBand& band : page.Bands)
            if (band.Type == type) bands.push_back({page.Number, &band});
    return bands;
}

double InkDifference(const Dib& a, const Dib& b) {
    // Sizes 100 by 50 and 101 by 49 are compared over 100 by 49; a width of 102 against 100 gives
    // 1 at once.
    if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1 || a.bitsPerPixel != 32 ||
        b.bitsPerPixel != 32)
        return 1;
    const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
    long differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::abs(Grey(a, x, y) - Grey(b, x, y)) > kInkStep) ++differing;
    return double(differing) / (double(width) * height);
}

double InkShare(const Dib& page) {
    long dark = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (Grey(page, x, y) < kMidGrey) ++dark;
    return double(dark) / (double(page.width) * page.height);
}

Transcript RunWithoutTable(const std::string& program, const std::string& missing) {
    WorkFolder folder("report-missing");
    sqlite3* db = nullptr;
    sqlite3_open("partial.db", &db);
    for (const TSampleTable& table : SampleTables())
        if (String(table.Name) != missing)
            for (const String& statement : CreateStatements(table)) sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ofstream("aliases") << "BCDEMOS = partial.db\n";
    // The program finds these settings in the environment it inherits, so they are set before the
    // run and cleared after it, lest a later run in this process sees them.
    setenv("DESKLAB_ALIASES", (folder.Path() / "aliases").c_str(), 1);
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    Transcript t = runRedirected(programPath(program), "");
    unsetenv("DESKLAB_ALIASES");
    unsetenv("DESKLAB_DIALOGS");
    return t;
}
