// PayRaise over a million generated employees: a key typed into the limit
// box to the grid's first painted screen, beside the same over the sample
// table; and the raise of every salary against the same UPDATE run through
// the SQLite C API alone, in rows a second. Prints its figures and the goals.
#include <sqlite3.h>

#include <cstdio>

#include "PayRaiseWindow.h"

namespace {
constexpr int kKeyRepeats = 31;
constexpr int kRaiseRepeats = 3;
const char* const kRawUpdate = "UPDATE Employee SET Salary=Salary+(Salary*?1)/100 WHERE Salary<?2";

double KeyOver(const std::string& database) {
    UseDatabase(database);
    return KeyToFirstScreen(kKeyRepeats);
}

long long Rows(const std::string& database) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM employee", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const long long rows = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// PayRaise's button with the limit and 10 %: the UPDATE, then the SELECT again.
double RaiseOver(const std::string& database) {
    return RaiseThroughTheWindow(kRaiseRepeats, [&] { UseDatabase(FreshCopy(database)); });
}

double RaiseThroughTheCApi(const std::string& database) {
    std::vector<double> times;
    for (int i = 0; i < kRaiseRepeats; ++i) {
        const std::string copy = FreshCopy(database);
        sqlite3* db = nullptr;
        sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        times.push_back(Seconds([&] {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, kRawUpdate, -1, &stmt, nullptr);
            sqlite3_bind_int(stmt, 1, 10);
            sqlite3_bind_int(stmt, 2, std::atoi(kRaiseEveryone));
            sqlite3_step(stmt);
            sqlite3_finalize(stmt);
        }));
        sqlite3_close(db);
    }
    return Median(times);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <million-row database> <sample database>\n", argv[0]);
        return 2;
    }
    RunHeadless();
    TApplication application(argc, argv);
    const std::string large = argv[1], sample = argv[2];

    const double keyLarge = KeyOver(large);
    const double keySample = KeyOver(sample);
    const double rows = static_cast<double>(Rows(large));
    const double window = RaiseOver(large);
    const double raw = RaiseThroughTheCApi(large);

    std::printf("PayRaise\n");
    std::printf("  key to first screen, %.0f rows: %8.3f ms\n", rows, keyLarge * 1e3);
    std::printf("  key to first screen, sample:    %8.3f ms\n", keySample * 1e3);
    std::printf("  raise through the window:       %8.3f ms, %.0f rows/s\n", window * 1e3, rows / window);
    std::printf("  the same UPDATE, C API alone:   %8.3f ms, %.0f rows/s\n", raw * 1e3, rows / raw);
    std::printf("goals:\n");
    std::printf("  key to first screen <= 1.2 x the sample's: %.2f x  %s\n", keyLarge / keySample,
                Verdict(keyLarge <= 1.2 * keySample));
    std::printf("  raise rate >= 0.9 x the C API's:           %.2f x  %s\n", raw / window, Verdict(raw / window >= 0.9));
    return 0;
}
