// The master-detail link of LinkedGrids and OdbcLinkedGrids over a hundred
// thousand customers and a million orders: the master moved one row down
// until the detail's first screen of rows is read, against the same over the
// sample database, and over ODBC against the direct route; then a full scan
// of the million orders over both routes. Prints its figures and the goals.
//
// A move costs more the more detail rows the screen then shows, and the
// large database has about ten orders a customer where the sample has under
// four: a plain median of moves would weigh screens of ten rows against
// screens of three. So every move is filed under the rows it showed, the two
// databases are compared within each count of rows both have enough moves
// of, and those figures are weighed as the sample's moves are. Beside them
// runs the same walk through the SQLite C API alone (the detail's statement
// stepped to its first screen, every value read as text): what the engine
// itself takes for a screen of rows in each database. The ODBC
// route walks the same customers of the same database as the direct one,
// move for move, so there the medians compare as they are. The three walks
// take turns move by move, the order rotated, so the load of the machine
// weighs on all alike. The full scans take turns too, with a third beside
// them: the ODBC driver alone, its rows fetched in blocks into bound buffers
// and nothing kept, the least the ODBC route can cost.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "Timing.h"
#include "platform/data/ADODB.h"

namespace {
constexpr int kRounds = 3001;     // moves measured on each walk
constexpr int kScreenRows = 12;   // what the orders grid shows at its designed size
constexpr int kLeastMoves = 9;    // moves of one row count, on both sides, for its figure to count
constexpr int kScanRounds = 5;
constexpr const char* kLargeSource = "Bench Large";
constexpr const char* kSampleSource = "Bench Sample";
constexpr const char* kLargeAlias = "BENCHLARGE";
constexpr const char* kSampleAlias = "BENCHSAMPLE";

// Both data sources in one odbc.ini: unixODBC reads its files once per process.
void WriteOdbcFiles(const std::string& large, const std::string& sample) {
    const std::filesystem::path& dir = RunFolder::Path();
    std::ofstream(dir / "odbc.ini") << "[" << kLargeSource << "]\nDriver=BenchSQLite\nDatabase="
                                    << std::filesystem::absolute(large).string() << "\n[" << kSampleSource
                                    << "]\nDriver=BenchSQLite\nDatabase=" << std::filesystem::absolute(sample).string()
                                    << "\n";
    std::ofstream(dir / "odbcinst.ini") << "[BenchSQLite]\nDriver=" << DESKLAB_SQLITE_ODBC_DRIVER << "\n";
    setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.c_str(), 1);
}

// Both databases under aliases of their own, so both stay open together.
void WriteAliases(const std::string& large, const std::string& sample) {
    const std::string aliases = (RunFolder::Path() / "aliases").string();
    std::ofstream(aliases) << kLargeAlias << " = " << std::filesystem::absolute(large).string() << "\n"
                           << kSampleAlias << " = " << std::filesystem::absolute(sample).string() << "\n";
    setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
}

String ConnectionString(const char* source) {
    return String("Provider=MSDASQL.1;Extended Properties=\"DSN=") + source + ";\"";
}

// The detail's first screen: the rows a grid reads to paint it. Returns how many it showed.
int ReadScreen(TDataSet& orders) {
    int row = 0;
    for (; row < kScreenRows && orders.HasRow(row); ++row) {
        TDataSet::RowPeek peek(orders, row);
        for (int f = 0; f < orders.FieldCount(); ++f) (void)orders.Fields(f)->DisplayText();
    }
    return row;
}

// The seconds of each move, filed under the detail rows it showed.
using Moves = std::map<int, std::vector<double>>;

// A master and its detail, opened and linked, moved one row down at a time.
class Walk {
public:
    Walk(TDataSet& customers, TTable& orders) : customers_(customers), orders_(orders) {
        source_.SetDataSet(&customers_);
        orders_.MasterFields = "CustNo";
        orders_.SetMasterSource(&source_);
        customers_.Open();
        orders_.Open();
        ReadScreen(orders_);
    }
    ~Walk() { orders_.SetMasterSource(nullptr); }

    // One move down, timed; from the last customer the walk starts again at
    // the first, untimed.
    void Move() {
        int rows = 0;
        const double seconds = Seconds([&] {
            customers_.Next();
            rows = ReadScreen(orders_);
        });
        if (customers_.Eof()) {
            customers_.First();
            ReadScreen(orders_);
            return;
        }
        moves_[rows].push_back(seconds);
        all_.push_back(seconds);
    }
    const Moves& ByRows() const { return moves_; }
    double Median() const { return ::Median(all_); }

private:
    TDataSet& customers_;
    TTable& orders_;
    TDataSource source_{nullptr};
    Moves moves_;
    std::vector<double> all_;
};

// The same walk through the SQLite C API alone.
class EngineWalk {
public:
    explicit EngineWalk(const std::string& database) {
        sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db_, "SELECT CustNo FROM customer ORDER BY CustNo", -1, &customers_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT rowid, * FROM orders WHERE CustNo = ? ORDER BY CustNo, rowid", -1, &orders_,
                           nullptr);
        sqlite3_step(customers_);
    }
    ~EngineWalk() {
        sqlite3_finalize(orders_);
        sqlite3_finalize(customers_);
        sqlite3_close(db_);
    }
    void Move() {
        bool moved = false;
        int rows = 0;
        const double seconds = Seconds([&] {
            moved = sqlite3_step(customers_) == SQLITE_ROW;
            if (!moved) return;
            sqlite3_reset(orders_);
            sqlite3_bind_value(orders_, 1, sqlite3_column_value(customers_, 0));
            for (; rows < kScreenRows && sqlite3_step(orders_) == SQLITE_ROW; ++rows)
                for (int c = 0; c < sqlite3_column_count(orders_); ++c) (void)sqlite3_column_text(orders_, c);
        });
        if (!moved) {
            sqlite3_reset(customers_);
            sqlite3_step(customers_);
            return;
        }
        moves_[rows].push_back(seconds);
    }
    const Moves& ByRows() const { return moves_; }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* customers_ = nullptr;
    sqlite3_stmt* orders_ = nullptr;
    Moves moves_;
};

struct DirectTables {
    explicit DirectTables(const char* alias) {
        customers.DatabaseName = orders.DatabaseName = alias;
        customers.TableName = "customer.db";
        orders.TableName = "orders.db";
        orders.IndexName = "CustNo";
    }
    TTable customers{nullptr}, orders{nullptr};
};

struct OdbcTables {
    explicit OdbcTables(const char* source) {
        connection.ConnectionString = ConnectionString(source);
        connection.LoginPrompt = false;
        customers.SetConnection(&connection);
        orders.SetConnection(&connection);
        customers.TableName = "customer";
        orders.TableName = "orders";
        orders.IndexFieldNames = "CustNo";
    }
    TADOConnection connection{nullptr};
    TADOTable customers{nullptr}, orders{nullptr};
};

// The large database's moves against the sample's, row count by row count,
// weighed as the sample's moves are; prints the figure of each count, and
// the C API's beside it.
double LikeForLike(const Moves& large, const Moves& sample, const Moves& engineLarge, const Moves& engineSample) {
    const auto enough = [](const Moves& moves, int rows) {
        const auto found = moves.find(rows);
        return found != moves.end() && int(found->second.size()) >= kLeastMoves;
    };
    double largeSum = 0, sampleSum = 0;
    std::printf("  rows shown  moves (sample, large)  sample ms  large ms  ratio   C API: sample ms  large ms  ratio\n");
    for (const auto& [rows, sampleMoves] : sample) {
        if (!enough(sample, rows) || !enough(large, rows)) continue;
        const double s = Median(sampleMoves), l = Median(large.at(rows));
        std::printf("  %10d  %8zu %12zu  %9.3f %9.3f  %5.2f", rows, sampleMoves.size(), large.at(rows).size(),
                    s * 1e3, l * 1e3, l / s);
        if (enough(engineSample, rows) && enough(engineLarge, rows)) {
            const double es = Median(engineSample.at(rows)), el = Median(engineLarge.at(rows));
            std::printf("  %16.3f %9.3f  %5.2f", es * 1e3, el * 1e3, el / es);
        }
        std::printf("\n");
        const double weight = double(sampleMoves.size());
        sampleSum += weight * s;
        largeSum += weight * l;
    }
    return sampleSum > 0 ? largeSum / sampleSum : 0;
}

// The C type a column of this declared type is bound with.
SQLSMALLINT CTypeOfDeclared(std::string type) {
    for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (type.find("int") != std::string::npos) return SQL_C_SBIGINT;
    for (const char* real : {"float", "double", "real", "money", "numeric", "decimal"})
        if (type.rfind(real, 0) == 0) return SQL_C_DOUBLE;
    return SQL_C_CHAR;
}

// Every order fetched through the ODBC driver alone, in blocks of 256 rows,
// numbers bound as numbers and the rest as text, as the platform's driver
// binds them; the statement is the one the table component builds.
int DriverAloneScan(const std::string& database) {
    constexpr SQLULEN kBlock = 256;
    constexpr SQLLEN kTextWidth = 256;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const std::string attributes = std::string("Driver=") + DESKLAB_SQLITE_ODBC_DRIVER +
                                   ";Database=" + std::filesystem::absolute(database).string() + ";NoCreat=1;";
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)attributes.c_str(), SQL_NTS, nullptr, 0, nullptr,
                                        SQL_DRIVER_NOPROMPT)))
        throw std::runtime_error("the ODBC driver did not open " + database);
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    SQLPrepare(stmt, (SQLCHAR*)"SELECT rowid AS \"dl_rowid\", * FROM \"orders\" ORDER BY \"OrderNo\", rowid", SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    std::vector<std::vector<char>> values(columns);
    std::vector<std::vector<SQLLEN>> lengths(columns, std::vector<SQLLEN>(kBlock));
    for (SQLUSMALLINT c = 1; c <= columns; ++c) {
        char type[128] = {};
        SQLSMALLINT length = 0;
        SQLColAttribute(stmt, c, SQL_DESC_TYPE_NAME, type, sizeof type, &length, nullptr);
        const SQLSMALLINT cType = CTypeOfDeclared(type);
        const SQLLEN width = cType == SQL_C_CHAR ? kTextWidth : 8;
        values[c - 1].resize(size_t(width) * kBlock);
        SQLBindCol(stmt, c, cType, values[c - 1].data(), width, lengths[c - 1].data());
    }
    SQLExecute(stmt);
    int rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) rows += int(fetched);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return rows;
}

// Every order read, each field's value touched.
int Scan(TTable& orders) {
    orders.Close();
    orders.Open();
    int rows = 0;
    for (; !orders.Eof(); orders.Next(), ++rows)
        for (int f = 0; f < orders.FieldCount(); ++f) (void)orders.Fields(f)->Value();
    return rows;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <large database> <sample database>\n", argv[0]);
        return 2;
    }
    const std::string large = argv[1], sample = argv[2];
    WriteOdbcFiles(large, sample);
    WriteAliases(large, sample);
    try {
        {
            DirectTables sampleTables(kSampleAlias), largeTables(kLargeAlias);
            OdbcTables odbcTables(kLargeSource);
            Walk directSample(sampleTables.customers, sampleTables.orders);
            Walk directLarge(largeTables.customers, largeTables.orders);
            Walk odbcLarge(odbcTables.customers, odbcTables.orders);
            EngineWalk engineSample(sample), engineLarge(large);
            const std::vector<std::function<void()>> walks = {
                [&] { directSample.Move(); }, [&] { directLarge.Move(); }, [&] { odbcLarge.Move(); },
                [&] { engineSample.Move(); }, [&] { engineLarge.Move(); }};
            for (int round = 0; round < kRounds; ++round)
                for (size_t i = 0; i < walks.size(); ++i) walks[(round + i) % walks.size()]();
            std::printf("master one row down to the detail's first screen (%d moves a walk, taking turns)\n",
                        kRounds);
            const double ratio = LikeForLike(directLarge.ByRows(), directSample.ByRows(), engineLarge.ByRows(), engineSample.ByRows());
            std::printf("  direct, large against sample, like for like: %.2f x (goal at most 1.2 x: %s)\n", ratio,
                        Verdict(ratio > 0 && ratio <= 1.2));
            std::printf("  (every move, rows as they came: sample %.3f ms, large %.3f ms)\n",
                        directSample.Median() * 1e3, directLarge.Median() * 1e3);
            std::printf("  ODBC, large database:  %8.3f ms  (%.2f x direct, the same moves; goal at most 2 x: %s)\n",
                        odbcLarge.Median() * 1e3, odbcLarge.Median() / directLarge.Median(),
                        Verdict(odbcLarge.Median() <= 2 * directLarge.Median()));
        }

        TTable direct(nullptr);
        direct.DatabaseName = kLargeAlias;
        direct.TableName = "orders.db";
        TADOConnection connection(nullptr);
        connection.ConnectionString = ConnectionString(kLargeSource);
        connection.LoginPrompt = false;
        TADOTable odbc(nullptr);
        odbc.SetConnection(&connection);
        odbc.TableName = "orders";
        int directRows = 0, odbcRows = 0, driverRows = 0;
        std::vector<double> directScans, odbcScans, driverScans;
        const std::vector<std::function<void()>> scans = {
            [&] { directScans.push_back(Seconds([&] { directRows = Scan(direct); })); },
            [&] { odbcScans.push_back(Seconds([&] { odbcRows = Scan(odbc); })); },
            [&] { driverScans.push_back(Seconds([&] { driverRows = DriverAloneScan(large); })); }};
        for (int r = 0; r < kScanRounds; ++r)
            for (size_t i = 0; i < scans.size(); ++i) scans[(r + i) % scans.size()]();
        const double directScan = Median(directScans), odbcScan = Median(odbcScans);
        const double driverScan = Median(driverScans);
        std::printf("full scan of the orders (median of %d, taking turns)\n", kScanRounds);
        std::printf("  direct: %d rows in %.3f s\n", directRows, directScan);
        std::printf("  ODBC:   %d rows in %.3f s  (%.2f x direct; goal at most 2 x: %s)\n", odbcRows, odbcScan,
                    odbcScan / directScan, Verdict(odbcScan <= 2 * directScan && odbcRows == directRows));
        std::printf("  the ODBC driver alone, nothing kept: %d rows in %.3f s  (%.2f x direct)\n", driverRows,
                    driverScan, driverScan / directScan);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
