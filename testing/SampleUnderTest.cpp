/*
 * Gives a test a sample it may change and reads values back from it, through SQLite or PostgreSQL.
 * The constructor chooses once; afterwards an engaged copy_ means the file, and the other methods
 * go by that, not by the environment.
 */
#include "testing/SampleUnderTest.h"

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/data/Aliases.h"
#include "sampledb/SampleData.h"
#include "testing/PostgresServer.h"
#include "testing/SampleAliases.h"

SampleUnderTest::SampleUnderTest() {
    if (!SampleOnServer()) {
        copy_.emplace();
        return;
    }
    UseSampleAliases();
    server_ = ResolveAlias(kSampleAlias);
    WriteSampleDatabase(server_);  // what an earlier test changed goes
}

SampleUnderTest::~SampleUnderTest() {
    // With a copy, SampleCopy's own destructor clears the variable.
    if (!copy_) unsetenv("DESKLAB_ALIASES");
}

std::vector<double> SampleUnderTest::Numbers(const std::string& sql) const {
    std::vector<double> numbers;
    if (!copy_) {
        // The server writes a float8 in the fewest digits that read back as the same number.
        for (const std::string& value : ServerColumn(server_, sql)) numbers.push_back(std::stod(value));
        return numbers;
    }
    sqlite3* db = nullptr;
    // Read-only, so a query can neither change the rows nor create a missing file. A NULL in the
    // column reads as 0 below.
    sqlite3_open_v2(copy_->Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        const std::string words = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(words + ": " + sql);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) numbers.push_back(sqlite3_column_double(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return numbers;
}

double SampleUnderTest::Number(const std::string& sql) const {
    const std::vector<double> numbers = Numbers(sql);
    // Throws rather than returning 0, which could pass for a real value.
    if (numbers.empty()) throw std::runtime_error("no rows: " + sql);
    return numbers.front();
}
