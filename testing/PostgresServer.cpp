#include "testing/PostgresServer.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// The user the server runs as when the test runs as root.
const char* const kServerUser = "postgres";
// Only names the socket file: the folder is the test's own.
const char* const kPort = "5432";
const char* const kRole = "desklab";

// The newest installed server's programs, where Debian puts them.
fs::path ServerBin() {
    fs::path newest;
    int newestVersion = 0;
    std::error_code error;
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
        const int number = std::atoi(version.path().filename().c_str());
        if (number > newestVersion && fs::exists(version.path() / "bin" / "initdb")) {
            newest = version.path() / "bin";
            newestVersion = number;
        }
    }
    return newest;
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

PGconn* ConnectTo(const std::string& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string words = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test server: " + words);
    }
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);  // "does not exist, skipping"
    return conn;
}
}  // namespace

bool PostgresServer::Available() { return !ServerBin().empty(); }

PostgresServer::PostgresServer(const std::string& database) : folder_("desklab-pg"), database_(database) {
    if (!Available()) throw std::runtime_error("the PostgreSQL server is not installed");
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kServerUser);
        if (!user) throw std::runtime_error(std::string("no user ") + kServerUser + " to run the server as");
        if (chown(folder_.Path().c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + folder_.Path().string() + " to " + kServerUser);
    }
    RunAsServer(Quoted((ServerBin() / "initdb").string()) + " -D " + Quoted((folder_.Path() / "data").string()) +
                " -A trust -U " + kRole + " -E UTF8 --locale=C.UTF-8 --no-sync");
    Start();
    PGconn* conn = ConnectTo(ConnectionTo("postgres"));
    PGresult* created = PQexec(conn, ("CREATE DATABASE \"" + database_ + "\"").c_str());
    const bool ok = PQresultStatus(created) == PGRES_COMMAND_OK;
    const std::string words = PQerrorMessage(conn);
    PQclear(created);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("cannot create the test database: " + words);
}

PostgresServer::~PostgresServer() {
    try {
        Stop();
    } catch (const std::exception&) {
        // The folder goes all the same.
    }
}

void PostgresServer::RunAsServer(const std::string& command) const {
    const std::string as = geteuid() == 0 ? std::string("runuser -u ") + kServerUser + " -- " : std::string();
    const std::string full = "cd / && " + as + command + " >>" + Quoted((folder_.Path() / "server.log").string()) + " 2>&1";
    if (std::system(full.c_str()) != 0)
        throw std::runtime_error("failed: " + command + " (see " + (folder_.Path() / "server.log").string() + ")");
}

void PostgresServer::Start() {
    if (running_) return;
    // No TCP port; fsync off, as nothing here need survive a crash of the machine.
    RunAsServer(Quoted((ServerBin() / "pg_ctl").string()) + " -D " + Quoted((folder_.Path() / "data").string()) +
                " -w -l " + Quoted((folder_.Path() / "postgres.log").string()) + " -o " +
                Quoted("-k " + folder_.Path().string() + " -c listen_addresses= -p " + kPort + " -F") + " start");
    running_ = true;
}

void PostgresServer::Stop() {
    if (!running_) return;
    running_ = false;
    RunAsServer(Quoted((ServerBin() / "pg_ctl").string()) + " -D " + Quoted((folder_.Path() / "data").string()) +
                " -w -m immediate stop");
}

std::string PostgresServer::ConnectionString() const { return ConnectionTo(database_); }

std::string PostgresServer::Uri() const {
    return "postgresql:///" + database_ + "?host=" + folder_.Path().string() + "&port=" + kPort + "&user=" + kRole;
}

std::string PostgresServer::ConnectionTo(const std::string& database) const {
    return "host=" + folder_.Path().string() + " port=" + kPort + " user=" + kRole + " dbname=" + database;
}

void PostgresServer::Exec(const std::string& sql) const {
    PGconn* conn = ConnectTo(ConnectionString());
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    const std::string words = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(words);
}

std::string PostgresServer::Scalar(const std::string& sql) const {
    const std::vector<std::string> column = ServerColumn(ConnectionString(), sql);
    if (column.empty()) throw std::runtime_error("no rows: " + sql);
    return column.front();
}

std::vector<std::string> ServerColumn(const std::string& connection, const std::string& sql) {
    PGconn* conn = ConnectTo(connection);
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    std::vector<std::string> values;
    for (int r = 0; ok && r < PQntuples(result); ++r) values.push_back(PQgetvalue(result, r, 0));
    const std::string words = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) throw std::runtime_error(words);
    return values;
}
