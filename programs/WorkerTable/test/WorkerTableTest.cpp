// The worker table driven as a user would: button clicks, clicks on grid
// cells, the message loop running the workers' synchronised calls; what the
// grid shows is checked against the kernel's own view of the threads.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "MainUnit.h"
#include "ThreadUnit.h"
#include "testing/ProgramRun.h"
#include "platform/forms/Application.h"
#include "platform/forms/Keys.h"
#include "testing/DialogRecorder.h"

namespace {

// Runs the message loop until done holds, as the running program would.
// Workers at the idle priority may wait long for a processor on a busy
// machine: this waits as long as it takes.
void RunLoopUntil(const std::function<bool()>& done) {
    while (!done()) {
        Application->ProcessMessages();
        CheckSynchronize(10);
    }
}

// Runs the synchronised calls alone until one has been taken: run, or held
// when its thread is suspended.
void NextCall() {
    while (!CheckSynchronize(50)) {
    }
}

// How far thread n has come: its passes and its bar.
long long Progress(int n) { return 10000LL * MainForm->PassCount[n] + MainForm->ProgressBars[n]->Position(); }

// Runs the message loop until each of the first count threads has gone on by at least steps.
void RunUntilEachMoves(int count, long long steps) {
    std::vector<long long> from;
    for (int n = 0; n < count; ++n) from.push_back(Progress(n));
    RunLoopUntil([&] {
        for (int n = 0; n < count; ++n)
            if (Progress(n) < from[size_t(n)] + steps) return false;
        return true;
    });
}

// The threads of this process, as the kernel lists them.
std::set<int> KernelThreads() {
    std::set<int> tids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        tids.insert(std::stoi(entry.path().filename().string()));
    return tids;
}

// A click on a cell as the window delivers it: press and release in its middle.
void ClickCell(int col, int row) {
    TStringGrid* sg = MainForm->sg;
    const TRect r = sg->CellRect(col, row);
    ASSERT_FALSE(r.Right <= r.Left) << "cell " << col << ", " << row << " is not shown";
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    Application->Dispatch([&] {
        sg->MouseDown(mbLeft, {ssLeft}, x, y);
        sg->MouseUp(mbLeft, {}, x, y);
    });
}

void ClickStart() {
    Application->Dispatch([] { MainForm->StartButton->Click(); });
}

std::vector<String> GridTexts() {
    std::vector<String> texts;
    for (int r = 0; r < MainForm->sg->RowCount(); ++r)
        for (int c = 0; c < MainForm->sg->ColCount(); ++c) texts.push_back(MainForm->sg->Cells(c, r));
    return texts;
}

int ThreadIdOfRow(int row) { return int(std::stoul(MainForm->sg->Cells(1, row), nullptr, 16)); }

// The priorities as the scheduler holds them.
struct PriorityInForce {
    const char* name;
    int policy;
    int nice;  // not part of the idle policy
};
const PriorityInForce kPriorities[] = {
    {"Idle", SCHED_IDLE, 0},        {"Lowest", SCHED_OTHER, 10},   {"Lower", SCHED_OTHER, 5},
    {"Normal", SCHED_OTHER, 0},     {"Higher", SCHED_OTHER, -5},   {"Highest", SCHED_OTHER, -10},
    {"TimeCritical", SCHED_OTHER, -20}};

// The name of the priority the kernel has for the thread, or what it has.
String KernelPriority(int tid) {
    const int policy = sched_getscheduler(tid);
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(tid));
    for (const PriorityInForce& p : kPriorities)
        if (p.policy == policy && (policy == SCHED_IDLE || p.nice == nice)) return p.name;
    return Format("policy %d nice %d", policy, nice);
}

// Whether this thread may raise a thread's priority to the top.
bool CanRaisePriorities() {
    const int before = getpriority(PRIO_PROCESS, 0);
    const bool can = setpriority(PRIO_PROCESS, 0, -20) == 0;
    setpriority(PRIO_PROCESS, 0, before);
    return can;
}

class WorkerTable : public testing::Test {
protected:
    void SetUp() override {
        before_ = KernelThreads();
        Application->CreateForm(MainForm);
    }
    void TearDown() override {
        Free(MainForm);
        MainForm = nullptr;
    }

    void StartThreads(int count) {
        for (int i = 0; i < count; ++i) ClickStart();
    }
    TProgressBar* Bar(int n) { return MainForm->ProgressBars[n]; }

    DialogRecorder dialogs_;
    std::set<int> before_;
};

TEST_F(WorkerTable, EightClicksFillEightRowsAndTheNinthChangesNothing) {
    for (int n = 0; n < kMaxThreads; ++n) {
        const std::set<int> threadsBefore = KernelThreads();
        ClickStart();
        const int row = n + 1;
        EXPECT_EQ(MainForm->sg->Cells(0, row), IntToStr(n + 1));
        const String id = MainForm->sg->Cells(1, row);
        ASSERT_EQ(id.size(), 8u) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), String::npos) << id;
        // the id is the kernel's id of the one thread the click started
        std::set<int> started = KernelThreads();
        for (int tid : threadsBefore) started.erase(tid);
        EXPECT_EQ(started, std::set<int>{ThreadIdOfRow(row)});
        EXPECT_EQ(MainForm->sg->Cells(2, row), "false");
        EXPECT_EQ(MainForm->sg->Cells(3, row), "Idle");
        EXPECT_EQ(Bar(n)->Position(), 0);
        EXPECT_EQ(Bar(n)->Max(), 10000);
        EXPECT_EQ(Bar(n)->BoundsRect(), Bounds(288, 23 * n + 27, 272, 16));
        EXPECT_EQ(Bar(n)->Parent(), MainForm->sg);
        EXPECT_EQ(MainForm->sg->Cells(4, row), "");
        EXPECT_EQ(MainForm->sg->Cells(5, row), "1");
        // the bar lies over the row's Progress cell
        const TRect cell = MainForm->sg->CellRect(4, row);
        EXPECT_TRUE(cell.Left <= 288 && 288 + 272 <= cell.Right && cell.Top <= 23 * n + 27 &&
                    23 * n + 27 + 16 <= cell.Bottom);
    }
    RunUntilEachMoves(kMaxThreads, 1);
    const std::vector<String> eight = GridTexts();
    const std::set<int> threadsOfEight = KernelThreads();
    ClickStart();
    RunUntilEachMoves(kMaxThreads, 1);
    EXPECT_EQ(MainForm->ThreadCount, kMaxThreads);
    for (int r = 0; r < MainForm->sg->RowCount(); ++r)
        for (int c = 0; c < MainForm->sg->ColCount(); ++c)
            if (c != kPassColumn) {
                EXPECT_EQ(MainForm->sg->Cells(c, r), eight[size_t(r * 6 + c)]) << c << ", " << r;
            }
    EXPECT_EQ(KernelThreads(), threadsOfEight);
    EXPECT_TRUE(dialogs_.Dialogs().empty());
}

TEST_F(WorkerTable, TheSuspendedCellStopsTheBarAndASecondClickGoesOnFromThere) {
    StartThreads(2);
    RunUntilEachMoves(2, 100);

    ClickCell(kSuspendedColumn, 1);
    EXPECT_EQ(MainForm->sg->Cells(kSuspendedColumn, 1), "true");
    const int stoppedAt = Bar(0)->Position();
    const long long stopped = Progress(0);
    // while the other thread makes a good many steps, this one makes none
    const long long other = Progress(1);
    RunLoopUntil([&] { return Progress(1) > other + 2000; });
    EXPECT_EQ(Progress(0), stopped);

    ClickCell(kSuspendedColumn, 1);
    EXPECT_EQ(MainForm->sg->Cells(kSuspendedColumn, 1), "false");
    // its next step, one on from where it stopped (its call may not have come
    // before the click, at the idle priority on a busy machine); each run of
    // the calls takes at most one of each thread
    while (Progress(0) == stopped) NextCall();
    EXPECT_EQ(Bar(0)->Position(), (stoppedAt + 1) % 10000);
    EXPECT_EQ(Progress(0), stopped + 1);
    RunLoopUntil([&] { return Progress(0) > stopped + 100; });
}

TEST_F(WorkerTable, PriorityClicksCycleThroughTheSevenPrioritiesTheKernelApplies) {
    if (!CanRaisePriorities()) GTEST_SKIP() << "this user may not raise thread priorities";
    StartThreads(1);
    const int tid = ThreadIdOfRow(1);
    EXPECT_EQ(KernelPriority(tid), "Idle");
    for (int click = 1; click <= 7; ++click) {
        ClickCell(kPriorityColumn, 1);
        const char* expected = kPriorities[click % 7].name;
        EXPECT_EQ(MainForm->sg->Cells(kPriorityColumn, 1), expected) << "click " << click;
        EXPECT_EQ(KernelPriority(tid), expected) << "click " << click;
        EXPECT_EQ(MainForm->PriorityIndex[0], click % 7) << "click " << click;
        RunUntilEachMoves(1, 1);
    }
    EXPECT_TRUE(dialogs_.Dialogs().empty());
}

// Drops the main thread alone to an ordinary user, so the workers it starts
// belong to that user too; the test's other threads keep their rights.
class AsOrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;
    AsOrdinaryUser() : dropped_(geteuid() == 0 && syscall(SYS_setresuid, kNobody, kNobody, 0) == 0) {}
    ~AsOrdinaryUser() {
        if (dropped_) syscall(SYS_setresuid, 0, 0, 0);
    }
    bool Ordinary() const { return geteuid() != 0; }

private:
    bool dropped_;
};

TEST_F(WorkerTable, AnOrdinaryUserSeesThePriorityInForceAndEveryRefusalSaid) {
    AsOrdinaryUser user;
    if (!user.Ordinary()) GTEST_SKIP() << "cannot run as an ordinary user here";
    StartThreads(1);
    const int tid = ThreadIdOfRow(1);
    rlimit niceLimit{};
    getrlimit(RLIMIT_NICE, &niceLimit);
    for (int click = 1; click <= 7; ++click) {
        const size_t boxes = dialogs_.Dialogs().size();
        const int before = MainForm->PriorityIndex[0];
        const int asked = (before + 1) % 7;
        ClickCell(kPriorityColumn, 1);
        const String shown = MainForm->sg->Cells(kPriorityColumn, 1);
        EXPECT_EQ(KernelPriority(tid), shown) << "click " << click;
        // the next click starts from the priority in force
        EXPECT_EQ(PriorityNames[MainForm->PriorityIndex[0]], shown) << "click " << click;
        if (shown == kPriorities[asked].name) {
            EXPECT_EQ(dialogs_.Dialogs().size(), boxes) << "click " << click;
        } else {
            EXPECT_EQ(shown, kPriorities[before].name) << "click " << click;
            ASSERT_EQ(dialogs_.Dialogs().size(), boxes + 1) << "click " << click << " changed nothing silently";
            const TDialogRequest& box = dialogs_.Dialogs().back();
            EXPECT_NE(box.Text.find("refused"), String::npos) << box.Text;
            EXPECT_EQ(box.Flags, MB_OK | MB_ICONSTOP);
        }
        if (click == 1 && niceLimit.rlim_cur == 0) {
            EXPECT_EQ(shown, "Idle") << "an ordinary user left the idle policy";
        }
    }
}

TEST_F(WorkerTable, AfterARefusedPriorityClickADragFromTheHeadingTogglesNothing) {
    AsOrdinaryUser user;
    if (!user.Ordinary()) GTEST_SKIP() << "cannot run as an ordinary user here";
    StartThreads(2);
    TStringGrid* sg = MainForm->sg;
    const TRect priority = sg->CellRect(kPriorityColumn, 1);
    // presses whose release the refusal's box takes, until one is refused
    for (int click = 0; click < 7 && dialogs_.Dialogs().empty(); ++click)
        Application->Dispatch([&] { sg->MouseDown(mbLeft, {ssLeft}, priority.Left + 5, priority.Top + 5); });
    if (dialogs_.Dialogs().empty()) GTEST_SKIP() << "no priority change was refused";
    const TRect heading = sg->CellRect(kSuspendedColumn, 0);
    Application->Dispatch([&] {
        sg->MouseDown(mbLeft, {ssLeft}, heading.Left + 5, heading.Top + 5);
        for (int row = 1; row <= 2; ++row) {
            const TRect cell = sg->CellRect(kSuspendedColumn, row);
            sg->MouseMove({ssLeft}, cell.Left + 5, cell.Top + 5);
        }
        sg->MouseUp(mbLeft, {}, heading.Left + 5, heading.Top + 5);
    });
    EXPECT_FALSE(MainForm->IsSuspended[0]);
    EXPECT_FALSE(MainForm->IsSuspended[1]);
    EXPECT_EQ(sg->Cells(kSuspendedColumn, 1), "false");
    EXPECT_EQ(sg->Cells(kSuspendedColumn, 2), "false");
}

struct IgnoredClick {
    int col;
    int row;
};

class IgnoredClicks : public WorkerTable, public testing::WithParamInterface<IgnoredClick> {};

TEST_P(IgnoredClicks, ChangeNothing) {
    StartThreads(2);
    RunUntilEachMoves(2, 1);
    const int tids[] = {ThreadIdOfRow(1), ThreadIdOfRow(2)};
    const std::vector<String> before = GridTexts();
    ClickCell(GetParam().col, GetParam().row);
    const std::vector<String> after = GridTexts();
    for (size_t i = 0; i < before.size(); ++i)
        if (int(i) % 6 != kPassColumn) {
            EXPECT_EQ(after[i], before[i]) << "cell " << i % 6 << ", " << i / 6;
        }
    for (int n = 0; n < 2; ++n) {
        EXPECT_FALSE(MainForm->IsSuspended[n]);
        EXPECT_EQ(MainForm->PriorityIndex[n], 0);
        EXPECT_EQ(KernelPriority(tids[n]), "Idle");
    }
    EXPECT_EQ(MainForm->ThreadCount, 2);
    // and both threads still run
    RunUntilEachMoves(2, 100);
}

INSTANTIATE_TEST_SUITE_P(
    ColumnsWithoutActionAndRowsWithoutThread, IgnoredClicks,
    testing::Values(IgnoredClick{0, 1}, IgnoredClick{1, 1}, IgnoredClick{4, 2}, IgnoredClick{5, 2},
                    IgnoredClick{kSuspendedColumn, 3}, IgnoredClick{kPriorityColumn, 3},
                    IgnoredClick{kSuspendedColumn, 8}, IgnoredClick{kPriorityColumn, 8}));

TEST_F(WorkerTable, ArrowKeysAndDragsActOnEveryCellTheyMakeCurrent) {
    if (!CanRaisePriorities()) GTEST_SKIP() << "this user may not raise thread priorities";
    StartThreads(1);
    TStringGrid* sg = MainForm->sg;
    ClickCell(1, 1);
    unsigned short right = VK_RIGHT;
    Application->Dispatch([&] { sg->KeyDown(right, {}); });
    EXPECT_EQ(sg->Cells(kSuspendedColumn, 1), "true");
    Application->Dispatch([&] { sg->KeyDown(right, {}); });
    EXPECT_EQ(sg->Cells(kPriorityColumn, 1), "Lowest");
    EXPECT_EQ(sg->Cells(kSuspendedColumn, 1), "true");

    // press on Suspended, drag over Priority and back, release: three cells made current
    const TRect suspended = sg->CellRect(kSuspendedColumn, 1);
    const TRect priority = sg->CellRect(kPriorityColumn, 1);
    Application->Dispatch([&] {
        sg->MouseDown(mbLeft, {ssLeft}, suspended.Left + 5, suspended.Top + 5);
        sg->MouseMove({ssLeft}, suspended.Left + 9, suspended.Top + 7);  // within the same cell: nothing
        sg->MouseMove({ssLeft}, priority.Left + 5, priority.Top + 5);
        sg->MouseMove({ssLeft}, suspended.Left + 5, suspended.Top + 5);
        sg->MouseUp(mbLeft, {}, suspended.Left + 5, suspended.Top + 5);
    });
    EXPECT_EQ(sg->Cells(kSuspendedColumn, 1), "true");  // flipped twice
    EXPECT_EQ(sg->Cells(kPriorityColumn, 1), "Lower");
    EXPECT_EQ(sg->Selection(), (TGridRect{kSuspendedColumn, 1, kSuspendedColumn, 1}));
}

TEST_F(WorkerTable, AFullBarRestartsFromZeroAndRewritesThePassCell) {
    StartThreads(1);
    RunUntilEachMoves(1, 100);
    ClickCell(kSuspendedColumn, 1);
    NextCall();  // held, not run
    Bar(0)->SetPosition(9999);
    ClickCell(kSuspendedColumn, 1);
    NextCall();
    EXPECT_EQ(Bar(0)->Position(), 0);
    EXPECT_EQ(MainForm->PassCount[0], 2);
    EXPECT_EQ(MainForm->sg->Cells(kPassColumn, 1), "2");
    // and the next pass starts
    NextCall();
    EXPECT_EQ(Bar(0)->Position(), 1);
    EXPECT_EQ(MainForm->sg->Cells(kPassColumn, 1), "2");
}

TEST_F(WorkerTable, ClosingWithEightWorkersEndsThemAllBeforeTheWindowGoes) {
    StartThreads(kMaxThreads);
    RunUntilEachMoves(kMaxThreads, 1);
    ClickCell(kSuspendedColumn, 1);
    ClickCell(kSuspendedColumn, 5);
    ClickCell(kPriorityColumn, 2);
    NextCall();
    std::set<int> workers;
    for (int row = 1; row <= kMaxThreads; ++row) workers.insert(ThreadIdOfRow(row));

    Free(MainForm);
    MainForm = nullptr;
    // the loop runs on with whatever it still holds, which must find nothing of the window to update
    RunLoopUntil([&] {
        for (int tid : KernelThreads())
            if (workers.count(tid)) return false;
        return true;
    });
}

TEST(WorkerTableProcess, ClosedWithEightWorkersRunningItExitsWithZeroTwentyTimesInARow) {
    for (int run = 1; run <= 20; ++run) {
        const Transcript t = runRedirected(std::getenv("CLOSE_PROBE"), "");
        ASSERT_EQ(t.exitCode, 0) << "run " << run << ": " << t.err;
        ASSERT_EQ(t.out, "started=8 moved=8\n") << "run " << run;
    }
}

TEST(WorkerTableProcess, TheExecutableStoppedBySigtermClosesItsWindowAndExitsWithZero) {
    for (int run = 1; run <= 3; ++run) {
        RunningProgram program(programPath("WorkerTable"));
        ASSERT_TRUE(program.WaitUntilCatches(SIGTERM)) << "run " << run << " ended first: " << program.Error();
        EXPECT_EQ(program.Stop(SIGTERM), 0) << "run " << run << ": " << program.Error();
    }
}
}  // namespace
