// PayAbove's query over a million generated employees: from Open to the first
// painted screen of rows, and its peak memory, beside the same over 50 rows
// and beside the raw SQLite C API stepping the statement to its 50th row and
// to its end; then Last on the million rows. The two first-screen cases take
// turns round after round, so the machine's drifting load weighs on both
// alike. Prints medians and the goals.
#include <sqlite3.h>

#include <QWidget>
#include <cstdio>
#include <utility>

#include "Query1.h"
#include "Timing.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"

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
    std::vector<double> seconds;
    long peakGrowthKb = 0;
    int rowsRead = 0;
};

// PayAbove's click with an empty box, until the grid has painted its first
// screen; `counted` is false for a round that only warms the caches (fonts,
// glyphs, the file's pages) that stay for the rest of the run.
void FirstScreen(const std::string& database, Screen& screen, bool counted) {
    UseDatabase(database);
    Application->CreateForm(Form1);
    Form1->Show();
    FormsNative::Handle(*Form1->DBGrid1)->grab();  // the empty grid, painted once before
    ResetPeak();
    const long before = StatusKb("VmRSS");
    const double seconds = Seconds([] {
        Form1->Button1->Click();
        FormsNative::Handle(*Form1->DBGrid1)->grab();
    });
    if (counted) {
        screen.seconds.push_back(seconds);
        screen.peakGrowthKb = std::max(screen.peakGrowthKb, StatusKb("VmHWM") - before);
    }
    screen.rowsRead = Form1->Query1->RowsRead();
    Free(Form1);
    Form1 = nullptr;
}

// Both cases in turn, the first swapped every round.
void FirstScreens(const std::string& large, const std::string& small, Screen& big, Screen& few) {
    for (int round = -1; round < kScreenRepeats; ++round) {
        const bool counted = round >= 0;
        if (round % 2 == 0) {
            FirstScreen(large, big, counted);
            FirstScreen(small, few, counted);
        } else {
            FirstScreen(small, few, counted);
            FirstScreen(large, big, counted);
        }
    }
}

// The raw C API: prepare, then step `rows` rows (all of them for -1).
double RawSteps(const std::string& database, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double seconds = Seconds([&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kStatement, -1, &stmt, nullptr);
        for (int n = 0; (rows < 0 || n < rows) && sqlite3_step(stmt) == SQLITE_ROW; ++n) {
        }
        sqlite3_finalize(stmt);
    });
    sqlite3_close(db);
    return seconds;
}

double MedianRawSteps(const std::string& database, int rows) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) times.push_back(RawSteps(database, rows));
    return Median(times);
}

// Last on PayAbove's open query: the rows counted, then the last block read.
double LastOnQuery(const std::string& database) {
    UseDatabase(database);
    Application->CreateForm(Form1);
    Form1->Button1->Click();
    const double seconds = Seconds([] { Form1->Query1->Last(); });
    Free(Form1);
    Form1 = nullptr;
    return seconds;
}

// Medians of Last and of the raw full scan, taking turns.
std::pair<double, double> LastAndFullScan(const std::string& database) {
    std::vector<double> last, scan;
    for (int round = 0; round < kRepeats; ++round) {
        if (round % 2 == 0) {
            last.push_back(LastOnQuery(database));
            scan.push_back(RawSteps(database, -1));
        } else {
            scan.push_back(RawSteps(database, -1));
            last.push_back(LastOnQuery(database));
        }
    }
    return {Median(last), Median(scan)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <million-row database> <50-row database>\n", argv[0]);
        return 2;
    }
    RunHeadless();
    TApplication application(argc, argv);
    const std::string large = argv[1], small = argv[2];

    Screen big, few;
    FirstScreens(large, small, big, few);
    const double bigMedian = Median(big.seconds), fewMedian = Median(few.seconds);
    const double raw50 = MedianRawSteps(large, 50);
    const auto [last, rawAll] = LastAndFullScan(large);

    std::printf("PayAbove: %s\n", kStatement);
    std::printf("  first screen, 1,000,000 rows: %8.3f ms, peak memory +%ld KB, %d rows read (median of %d)\n",
                bigMedian * 1e3, big.peakGrowthKb, big.rowsRead, kScreenRepeats);
    std::printf("  first screen, 50 rows:        %8.3f ms, peak memory +%ld KB, %d rows read\n", fewMedian * 1e3,
                few.peakGrowthKb, few.rowsRead);
    std::printf("  raw C API to the 50th row:    %8.3f ms\n", raw50 * 1e3);
    std::printf("  raw C API to the end:         %8.3f ms\n", rawAll * 1e3);
    std::printf("  Last on the query:            %8.3f ms\n", last * 1e3);
    std::printf("goals:\n");
    std::printf("  first screen <= 1.2 x the 50-row case: %.2f x  %s\n", bigMedian / fewMedian,
                Verdict(bigMedian <= 1.2 * fewMedian));
    std::printf("  memory grows by <= 16 MB:               %.1f MB  %s\n", big.peakGrowthKb / 1024.0,
                Verdict(big.peakGrowthKb <= 16 * 1024));
    std::printf("  Last <= 1.5 x the raw full scan:        %.2f x  %s\n", last / rawAll, Verdict(last <= 1.5 * rawAll));
    return 0;
}
