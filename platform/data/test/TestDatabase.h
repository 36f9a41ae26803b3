#pragma once
// A real database file in a folder of its own, reached through the alias
// TESTDB of an aliases file that DESKLAB_ALIASES names while the fixture lives.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TestDatabase {
public:
    static constexpr const char* kAlias = "TESTDB";

    TestDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "desklab-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        dir_ = pattern;
        path_ = dir_ + "/test.db";
        std::ofstream(dir_ + "/aliases") << "# test aliases\n" << kAlias << " = test.db\n";
        setenv("DESKLAB_ALIASES", (dir_ + "/aliases").c_str(), 1);
        // In WAL mode, as the generated databases are.
        Exec("PRAGMA journal_mode = WAL;"
             "CREATE TABLE customer (CustNo FLOAT NOT NULL PRIMARY KEY, Company VARCHAR(30), City VARCHAR(15),"
             " LastInvoiceDate TIMESTAMP);"
             "CREATE INDEX ByCompany ON customer (Company COLLATE NOCASE);"
             "CREATE TABLE orders (OrderNo FLOAT NOT NULL PRIMARY KEY, CustNo FLOAT NOT NULL, EmpNo INTEGER NOT NULL,"
             " ItemsTotal MONEY);"
             "CREATE INDEX CustNo ON orders (CustNo);"
             "CREATE TABLE employee (EmpNo INTEGER PRIMARY KEY, LastName VARCHAR(20), FirstName VARCHAR(15),"
             " HireDate TIMESTAMP, Salary FLOAT);"
             "INSERT INTO customer VALUES (1221, 'Amber Reef Outfitters', 'Hilo', '1994-02-02 01:05:03'),"
             " (1231, 'Tidewater', 'Nassau', '1994-11-17 14:00:00'), (1351, 'Silver Gull Marine', 'Limassol', NULL),"
             " (1354, 'coral Lantern Traders', 'George Town', '1995-01-30');"
             "INSERT INTO orders VALUES (1003, 1351, 114, 1250), (1004, 1351, 145, 7885), (1005, 1221, 2, 4807),"
             " (1006, 9999, 2, 31987), (1007, 1231, 46, 6500.5);"
             "INSERT INTO employee VALUES (2, 'Novak', 'Marta', '1988-12-28', 40000),"
             " (4, 'Yates', 'Oskar', '1988-12-28', 55500), (5, 'Lindqvist', 'Ada', '1989-02-06', 25050),"
             " (8, 'Jarvis', 'Petra', '1989-04-05', 25050), (9, 'Fonseca', 'Ivo', '1989-04-17', 0),"
             " (11, 'Whitlow', 'R. T.', '1990-01-17', 33292.94), (12, 'Lorne', 'Dana', '1990-05-01', 45332);");
    }

    ~TestDatabase() {
        unsetenv("DESKLAB_ALIASES");
        std::filesystem::remove_all(dir_);
    }

    // Leaves WAL mode for the rollback journal, where a writer can keep readers out.
    void UseRollbackJournal() const { Exec("PRAGMA journal_mode = DELETE"); }

    const std::string& Path() const { return path_; }
    const std::string& Dir() const { return dir_; }

    // Runs statements on a connection of its own, as another program would.
    void Exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK) throw std::runtime_error(message);
    }

    long long Scalar(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        const long long value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    // The first row's first value as text, read on a connection of its own:
    // "(null)" for a null, "(no row)" when nothing matches.
    std::string Text(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        std::string value = "(no row)";
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_text(stmt, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "(null)";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

private:
    std::string dir_;
    std::string path_;
};
