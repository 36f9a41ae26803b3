// The master-detail link of LinkedGrids and OdbcLinkedGrids over a hundred
// thousand customers and a million orders: the master moved one row down
// until the detail's first screen of rows is read, against the same over the
// sample database, and over ODBC against the direct route; then a full scan
// of the million orders over both routes. Prints its figures and the goals.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Timing.h"
#include "platform/data/ADODB.h"

namespace {
constexpr int kRounds = 201;       // master moves measured, each to a new customer
constexpr int kScreenRows = 12;    // what the orders grid shows at its designed size
constexpr int kScanRepeats = 3;
constexpr const char* kLargeSource = "Bench Large";
constexpr const char* kSampleSource = "Bench Sample";

// Both data sources in one odbc.ini: unixODBC reads its files once per process.
void WriteOdbcFiles(const std::string& large, const std::string& sample) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "desklab-bench-odbc";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "odbc.ini") << "[" << kLargeSource << "]\nDriver=BenchSQLite\nDatabase="
                                    << std::filesystem::absolute(large).string() << "\n[" << kSampleSource
                                    << "]\nDriver=BenchSQLite\nDatabase=" << std::filesystem::absolute(sample).string()
                                    << "\n";
    std::ofstream(dir / "odbcinst.ini") << "[BenchSQLite]\nDriver=" << DESKLAB_SQLITE_ODBC_DRIVER << "\n";
    setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.c_str(), 1);
}

String ConnectionString(const char* source) {
    return String("Provider=MSDASQL.1;Extended Properties=\"DSN=") + source + ";\"";
}

// The detail's first screen: the rows a grid reads to paint it.
void ReadScreen(TDataSet& orders) {
    for (int row = 0; row < kScreenRows && orders.HasRow(row); ++row) {
        TDataSet::RowPeek peek(orders, row);
        for (int f = 0; f < orders.FieldCount(); ++f) (void)orders.Fields(f)->DisplayText();
    }
}

// The median seconds of one move of the master down to the detail's first screen.
double MasterMove(TTable& customers, TTable& orders) {
    TDataSource source(nullptr);
    source.SetDataSet(&customers);
    orders.MasterFields = "CustNo";
    orders.SetMasterSource(&source);
    customers.Open();
    orders.Open();
    ReadScreen(orders);
    std::vector<double> times;
    for (int i = 0; i < kRounds && !customers.Eof(); ++i)
        times.push_back(Seconds([&] {
            customers.Next();
            ReadScreen(orders);
        }));
    orders.SetMasterSource(nullptr);
    return Median(times);
}

double DirectMove(const std::string& database) {
    UseDatabase(database);
    TTable customers(nullptr), orders(nullptr);
    customers.DatabaseName = orders.DatabaseName = "BCDEMOS";
    customers.TableName = "customer.db";
    orders.TableName = "orders.db";
    orders.IndexName = "CustNo";
    return MasterMove(customers, orders);
}

double OdbcMove(const char* source) {
    TADOConnection connection(nullptr);
    connection.ConnectionString = ConnectionString(source);
    connection.LoginPrompt = false;
    TADOTable customers(nullptr), orders(nullptr);
    customers.SetConnection(&connection);
    orders.SetConnection(&connection);
    customers.TableName = "customer";
    orders.TableName = "orders";
    orders.IndexFieldNames = "CustNo";
    return MasterMove(customers, orders);
}

// Every order read, each field's value touched; the best of a few rounds.
double Scan(TTable& orders, int& rows) {
    std::vector<double> times;
    for (int r = 0; r < kScanRepeats; ++r)
        times.push_back(Seconds([&] {
            orders.Close();
            orders.Open();
            rows = 0;
            for (; !orders.Eof(); orders.Next(), ++rows)
                for (int f = 0; f < orders.FieldCount(); ++f) (void)orders.Fields(f)->Value();
        }));
    return *std::min_element(times.begin(), times.end());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <large database> <sample database>\n", argv[0]);
        return 2;
    }
    const std::string large = argv[1], sample = argv[2];
    WriteOdbcFiles(large, sample);
    try {
        const double directSample = DirectMove(sample), directLarge = DirectMove(large);
        const double odbcLarge = OdbcMove(kLargeSource);
        std::printf("master one row down to the detail's first screen (median of %d moves)\n", kRounds);
        std::printf("  direct, sample database:  %8.3f ms\n", directSample * 1e3);
        std::printf("  direct, large database:   %8.3f ms  (%.2f x the sample; goal at most 1.2 x: %s)\n",
                    directLarge * 1e3, directLarge / directSample, Verdict(directLarge <= 1.2 * directSample));
        std::printf("  ODBC, large database:     %8.3f ms  (%.2f x direct; goal at most 2 x: %s)\n", odbcLarge * 1e3,
                    odbcLarge / directLarge, Verdict(odbcLarge <= 2 * directLarge));

        UseDatabase(large);
        TTable direct(nullptr);
        direct.DatabaseName = "BCDEMOS";
        direct.TableName = "orders.db";
        int directRows = 0, odbcRows = 0;
        const double directScan = Scan(direct, directRows);
        TADOConnection connection(nullptr);
        connection.ConnectionString = ConnectionString(kLargeSource);
        connection.LoginPrompt = false;
        TADOTable odbc(nullptr);
        odbc.SetConnection(&connection);
        odbc.TableName = "orders";
        const double odbcScan = Scan(odbc, odbcRows);
        std::printf("full scan of the orders (best of %d)\n", kScanRepeats);
        std::printf("  direct: %d rows in %.3f s\n", directRows, directScan);
        std::printf("  ODBC:   %d rows in %.3f s  (%.2f x direct; goal at most 2 x: %s)\n", odbcRows, odbcScan,
                    odbcScan / directScan, Verdict(odbcScan <= 2 * directScan && odbcRows == directRows));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
