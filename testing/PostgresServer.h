#pragma once
// A private PostgreSQL server for a test: a cluster made by initdb in a
// folder of its own, listening on a Unix socket in that folder and on no TCP
// port, stopped and removed with everything in it when the object goes.
// The server refuses to run as root: under root it runs as the unprivileged
// `postgres` user the server package creates, the folder handed to it.
#include <string>
#include <vector>

#include "testing/TempFolder.h"

class PostgresServer {
public:
    // Whether the server's programs (initdb, pg_ctl) are installed.
    static bool Available();
    // Starts the server with a database `database`; throws when it cannot.
    explicit PostgresServer(const std::string& database = "desklab");
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // libpq's pairs reaching the database: no password, the socket's folder as host.
    std::string ConnectionString() const;
    // The same as a "postgresql://" URI.
    std::string Uri() const;
    // Runs statements on a connection of its own, as another program would;
    // throws with the server's words when they fail.
    void Exec(const std::string& sql) const;
    // The first value of the first row.
    std::string Scalar(const std::string& sql) const;
    // Stops the server at once, as a crash would, and starts it again.
    void Stop();
    void Start();

    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    std::string ConnectionTo(const std::string& database) const;
    void RunAsServer(const std::string& command) const;

    TempFolder folder_;
    std::string database_;
    bool running_ = false;
};

// The first column of every row a statement returns, read over libpq from
// any server the connection string reaches.
std::vector<std::string> ServerColumn(const std::string& connection, const std::string& sql);
