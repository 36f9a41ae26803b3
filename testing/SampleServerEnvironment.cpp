#include "testing/SampleServerEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/data/Aliases.h"
#include "sampledb/SampleData.h"
#include "testing/PostgresServer.h"

namespace {
class SampleServer : public testing::Environment {
public:
    void SetUp() override {
        const char* wanted = std::getenv(kSampleServerSwitch);
        if (!wanted || String(wanted) != "1") return;
        if (!PostgresServer::Available())
            GTEST_SKIP() << "the PostgreSQL server is not installed (scripts/install-deps installs it)";
        server_ = std::make_unique<PostgresServer>("bcdemos");
        WriteSampleDatabase(server_->ConnectionString());
        const std::string aliases = (server_->Folder() / "aliases").string();
        std::ofstream(aliases) << kSampleAlias << " = " << server_->ConnectionString() << "\n";
        setenv(kSampleServerAliases, aliases.c_str(), 1);
    }
    void TearDown() override {
        unsetenv(kSampleServerAliases);
        server_.reset();
    }

private:
    std::unique_ptr<PostgresServer> server_;
};

testing::Environment* const kRegistered = testing::AddGlobalTestEnvironment(new SampleServer);
}  // namespace
