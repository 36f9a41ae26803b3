/*
 * Keeps one sample server for a whole test executable, provided the switch variable is exactly 1.
 * Registration happens during static initialisation, before main runs. SetUp then publishes the
 * aliases file's path in the environment, and TearDown withdraws it before stopping the server.
 */
#include "testing/SampleServerEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/data/Aliases.h"
#include "testing/SampleServer.h"

namespace {
class SampleServerForAllTests : public testing::Environment {
public:
    void SetUp() override {
        const char* wanted = std::getenv(kSampleServerSwitch);
        if (!wanted || String(wanted) != "1") return;
        if (!PostgresServer::Available())
            GTEST_SKIP() << "the PostgreSQL server is not installed (scripts/install-deps installs it)";
        server_ = std::make_unique<SampleServer>();
        setenv(kSampleServerAliases, server_->AliasesFile().c_str(), 1);
    }
    void TearDown() override {
        unsetenv(kSampleServerAliases);
        server_.reset();
    }

private:
    std::unique_ptr<SampleServer> server_;
};

// GoogleTest owns the registered environment and deletes it, so nothing here may.
testing::Environment* const kRegistered = testing::AddGlobalTestEnvironment(new SampleServerForAllTests);
}  // namespace
