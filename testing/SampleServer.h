#pragma once
// A private PostgreSQL server (PostgresServer.h) with the sample database
// loaded, and an aliases file in its folder naming it as the sample's alias.
#include <string>

#include "testing/PostgresServer.h"

class SampleServer {
public:
    // Throws when the server cannot start or the sample cannot be loaded.
    SampleServer();

    PostgresServer& Server() { return server_; }
    // For DESKLAB_ALIASES.
    const std::string& AliasesFile() const { return aliases_; }

private:
    PostgresServer server_;
    std::string aliases_;
};
