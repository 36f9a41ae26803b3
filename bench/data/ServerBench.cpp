// PayRaise over a million generated employees on a private PostgreSQL
// server against the same over the SQLite file: a key typed into the limit
// box to the grid's first painted screen, and the raise of every salary
// through the button. Prints both routes' figures and their ratios.
#include <cstdio>

#include "PayRaiseWindow.h"
#include "platform/data/Aliases.h"
#include "sampledb/SampleData.h"
#include "testing/PostgresServer.h"

namespace {
constexpr int kKeyRepeats = 15;
constexpr int kRaiseRepeats = 3;

// BCDEMOS names the server from now on.
void UseServer(const PostgresServer& server) {
    const std::string aliases = (RunFolder::Path() / "aliases").string();
    std::ofstream(aliases) << kSampleAlias << " = " << server.ConnectionString() << "\n";
    setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
}

// Loads the server, measures both routes and prints the figures.
void Compare(const std::string& large) {
    PostgresServer server("large");
    std::printf("loading the large tables into the server...\n");
    const double load = Seconds([&] { WriteLargeDatabase(server.ConnectionString(), TLargeSizes{}); });

    UseDatabase(large);
    const double keyFile = KeyToFirstScreen(kKeyRepeats);
    const double raiseFile = RaiseThroughTheWindow(kRaiseRepeats, [&] { UseDatabase(FreshCopy(large)); });
    UseServer(server);
    const double keyServer = KeyToFirstScreen(kKeyRepeats);
    const double raiseServer = RaiseThroughTheWindow(kRaiseRepeats, [] {});
    const double rows = TLargeSizes{}.Employees;

    std::printf("PayRaise over %.0f employees\n", rows);
    std::printf("  loading the server:            %8.3f s\n", load);
    std::printf("  key to first screen, file:     %8.3f ms\n", keyFile * 1e3);
    std::printf("  key to first screen, server:   %8.3f ms  %.2f x the file's\n", keyServer * 1e3, keyServer / keyFile);
    std::printf("  raise of all, file:            %8.3f ms, %.0f rows/s\n", raiseFile * 1e3, rows / raiseFile);
    std::printf("  raise of all, server:          %8.3f ms, %.0f rows/s  %.2f x the file's time\n",
                raiseServer * 1e3, rows / raiseServer, raiseServer / raiseFile);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <million-row database>\n", argv[0]);
        return 2;
    }
    RunHeadless();
    TApplication application(argc, argv);
    const std::string large = argv[1];
    if (!PostgresServer::Available()) {
        std::fprintf(stderr, "the PostgreSQL server is not installed (scripts/install-deps installs it)\n");
        return 1;
    }
    try {
        Compare(large);
    } catch (const std::exception& e) {
        // Caught, so that the stack unwinds and the server stops.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
