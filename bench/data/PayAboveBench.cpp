// PayAbove's query over a million generated employees: from Open to the first
// painted screen of rows, and its peak memory, beside the same over 50 rows
// and beside the raw SQLite C API stepping the statement to its 50th row and
// to its end; then Last on the million rows. Prints its figures and the goals.
#include <sqlite3.h>

#include <QWidget>
#include <cstdio>

#include "Query1.h"
#include "Timing.h"
#include "platform/forms/Application.h"

namespace {
const char* const kStatement = "SELECT * FROM Employee WHERE Salary>0";
constexpr int kRepeats = 7;
// A first screen takes a few milliseconds: more rounds keep the median steady.
constexpr int kScreenRepeats = 31;

// Kilobytes of /proc/self/status's field ("VmHWM", "VmRSS").
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size() + 1);
    return -1;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Screen {
    double seconds;
    long peakGrowthKb;
    int rowsRead;
};

// PayAbove's click with an empty box, until the grid has painted its first screen.
Screen FirstScreen(const std::string& database) {
    UseDatabase(database);
    std::vector<double> times;
    long growth = 0;
    int rows = 0;
    // The first round fills the caches that stay for the rest of the run
    // (fonts, glyphs, the file's pages); it is not counted, so that neither
    // case pays for them.
    for (int i = -1; i < kScreenRepeats; ++i) {
        Application->CreateForm(Form1);
        Form1->Show();
        Form1->DBGrid1->Handle()->grab();  // the empty grid, painted once before
        ResetPeak();
        const long before = StatusKb("VmRSS");
        const double seconds = Seconds([] {
            Form1->Button1->Click();
            Form1->DBGrid1->Handle()->grab();
        });
        if (i >= 0) {
            times.push_back(seconds);
            growth = std::max(growth, StatusKb("VmHWM") - before);
        }
        rows = Form1->Query1->RowsRead();
        Free(Form1);
        Form1 = nullptr;
    }
    return {Median(times), growth, rows};
}

// The raw C API: prepare, then step `rows` rows (all of them for -1).
double RawSteps(const std::string& database, int rows) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        times.push_back(Seconds([&] {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, kStatement, -1, &stmt, nullptr);
            for (int n = 0; (rows < 0 || n < rows) && sqlite3_step(stmt) == SQLITE_ROW; ++n) {
            }
            sqlite3_finalize(stmt);
        }));
        sqlite3_close(db);
    }
    return Median(times);
}

// Last on PayAbove's open query: the rows counted, then the last block read.
double LastOnQuery(const std::string& database) {
    UseDatabase(database);
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        Application->CreateForm(Form1);
        Form1->Button1->Click();
        times.push_back(Seconds([] { Form1->Query1->Last(); }));
        Free(Form1);
        Form1 = nullptr;
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <million-row database> <50-row database>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DESKLAB_DIALOGS", "stderr", 0);
    TApplication application(argc, argv);
    const std::string large = argv[1], small = argv[2];

    const Screen big = FirstScreen(large);
    const Screen few = FirstScreen(small);
    const double raw50 = RawSteps(large, 50);
    const double rawAll = RawSteps(large, -1);
    const double last = LastOnQuery(large);

    std::printf("PayAbove: %s\n", kStatement);
    std::printf("  first screen, 1,000,000 rows: %8.3f ms, peak memory +%ld KB, %d rows read\n", big.seconds * 1e3,
                big.peakGrowthKb, big.rowsRead);
    std::printf("  first screen, 50 rows:        %8.3f ms, peak memory +%ld KB, %d rows read\n", few.seconds * 1e3,
                few.peakGrowthKb, few.rowsRead);
    std::printf("  raw C API to the 50th row:    %8.3f ms\n", raw50 * 1e3);
    std::printf("  raw C API to the end:         %8.3f ms\n", rawAll * 1e3);
    std::printf("  Last on the query:            %8.3f ms\n", last * 1e3);
    std::printf("goals:\n");
    std::printf("  first screen <= 1.2 x the 50-row case: %.2f x  %s\n", big.seconds / few.seconds,
                Verdict(big.seconds <= 1.2 * few.seconds));
    std::printf("  memory grows by <= 16 MB:               %.1f MB  %s\n", big.peakGrowthKb / 1024.0,
                Verdict(big.peakGrowthKb <= 16 * 1024));
    std::printf("  Last <= 1.5 x the raw full scan:        %.2f x  %s\n", last / rawAll, Verdict(last <= 1.5 * rawAll));
    return 0;
}
