// The single-instance lock across processes, down to a holder killed outright.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "frame/InstanceGuard.h"
#include "testing/TempFolder.h"

extern char** environ;

namespace {
class InstanceGuard : public testing::Test {
protected:
    void SetUp() override {
        // A folder of our own, so a copy of the real program cannot interfere.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    }

    // Starts the holder and waits until it has the lock.
    pid_t StartHolder() {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // GUARD_HOLDER must hold the path of the holder program when the tests run.
        char* argv[] = {std::getenv("GUARD_HOLDER"), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a holder that dies silently gives the read an end of
        // file instead of blocking it forever.
        close(out[1]);
        char said[8] = {};
        // Blocks until the holder reports, which it does only after claiming the lock. One byte is
        // left out of the read so the zeroed buffer stays terminated.
        EXPECT_GT(read(out[0], said, sizeof said - 1), 0);
        close(out[0]);
        EXPECT_STREQ(said, "held\n");
        return pid;
    }

    // The framework makes a new fixture for each test, so each gets its own folder.
    TempFolder runtime_{"desklab-guard"};
};

TEST_F(InstanceGuard, ASecondClaimIsRefusedWhileTheHolderRuns) {
    const pid_t holder = StartHolder();
    EXPECT_EQ(ClaimInstanceMutex("OneOnly"), nullptr);
    // Asked again to show that a refused claim does not disturb the holder's lock.
    EXPECT_EQ(ClaimInstanceMutex("OneOnly"), nullptr);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

TEST_F(InstanceGuard, AClaimSucceedsAtOnceAfterTheHolderIsKilled) {
    const pid_t holder = StartHolder();
    ASSERT_EQ(ClaimInstanceMutex("OneOnly"), nullptr);
    kill(holder, SIGKILL);
    // Waits for the holder's actual end; kill only sends the signal, and a claim made too early
    // could still be refused.
    waitpid(holder, nullptr, 0);
    HANDLE mine = ClaimInstanceMutex("OneOnly");
    ASSERT_NE(mine, nullptr);
    // and now a new copy is the one refused
    int status = 0;
    pid_t second = 0;
    char* argv[] = {std::getenv("GUARD_HOLDER"), nullptr};
    ASSERT_EQ(posix_spawn(&second, argv[0], nullptr, nullptr, argv, environ), 0);
    // Returns only if the new copy is refused and exits with 1; a copy that got the lock would
    // pause forever.
    waitpid(second, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    CloseHandle(mine);
}

// A different name must succeed while the holder still has "OneOnly", so the lock belongs to the
// name and not to the folder.
TEST_F(InstanceGuard, OtherNamesAreIndependent) {
    const pid_t holder = StartHolder();
    HANDLE other = ClaimInstanceMutex("SomethingElse");
    EXPECT_NE(other, nullptr);
    CloseHandle(other);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}
}  // namespace
