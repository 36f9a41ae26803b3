// The worker table on a system that refuses every change of a thread's
// scheduling policy, as some sandboxes do: even the idle priority that a new
// thread starts at is refused. The refusal cannot be lifted again, so these
// tests have a process of their own.
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "MainUnit.h"
#include "platform/forms/Application.h"
#include "platform/forms/Thread.h"
#include "testing/DialogRecorder.h"

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#endif

// From now on sched_setscheduler fails with EPERM for this thread and the
// threads it starts. False when the system offers no such filter.
bool RefuseSchedulingPolicies() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_sched_setscheduler, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

std::set<int> KernelThreads() {
    std::set<int> tids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        tids.insert(std::stoi(entry.path().filename().string()));
    return tids;
}

// Runs the message loop, with the workers' calls, until done holds.
void RunLoopUntil(const std::function<bool()>& done) {
    while (!done()) {
        Application->ProcessMessages();
        CheckSynchronize(10);
    }
}

TEST(WorkerTableRefused, AThreadRefusedItsPriorityEndsAndLeavesItsRowEmpty) {
    DialogRecorder dialogs;
    Application->CreateForm(MainForm);
    ASSERT_TRUE(RefuseSchedulingPolicies()) << "no system call filter here";
    const std::set<int> before = KernelThreads();

    for (int click = 1; click <= 2; ++click) {
        Application->Dispatch([] { MainForm->StartButton->Click(); });
        ASSERT_EQ(dialogs.Dialogs().size(), size_t(click)) << "click " << click << " failed silently";
        const TDialogRequest& box = dialogs.Dialogs().back();
        EXPECT_NE(box.Text.find("refused the thread priority tpIdle"), String::npos) << box.Text;
        EXPECT_EQ(box.Flags, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(MainForm->ThreadCount, 0);
        for (int col = 0; col < MainForm->sg->ColCount(); ++col)
            EXPECT_EQ(MainForm->sg->Cells(col, 1), "") << "column " << col;
        // the refused thread makes no step and goes
        RunLoopUntil([&] { return KernelThreads() == before; });
    }

    // and the window closes at once, with no worker to wait for
    Free(MainForm);
    MainForm = nullptr;
}

}  // namespace
