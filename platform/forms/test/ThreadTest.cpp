// Worker threads and their synchronised calls, driven from the main thread as
// a program's message loop drives them.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Thread.h"
#include "testing/DialogRecorder.h"

namespace {

// A thread whose Execute is the body it is given.
class TTestThread : public TThread {
public:
    using Body = std::function<void(TTestThread&)>;
    TTestThread(Body body, bool createSuspended = false) : TThread(createSuspended), body_(std::move(body)) {}
    // The body is a part of this class: it must have ended before the part goes.
    // A thread freed by its own call never returns into the body: nothing to wait for.
    ~TTestThread() override {
        if (Finished() || InSynchronizedCall()) return;
        Terminate();
        SetSuspended(false);
        WaitFor();
    }

    using TThread::Synchronize;
    using TThread::Terminated;

protected:
    void Execute() override { body_(*this); }

private:
    Body body_;
};

// Frees itself when it ends and says so.
class TSelfFreeingThread : public TTestThread {
public:
    TSelfFreeingThread(Body body, std::counting_semaphore<>& freed) : TTestThread(std::move(body)), freed_(freed) {
        FreeOnTerminate = true;
    }
    ~TSelfFreeingThread() override { freed_.release(); }

private:
    std::counting_semaphore<>& freed_;
};

// Counts its destruction; FreeOnTerminate is the test's to set.
class TCountedThread : public TTestThread {
public:
    TCountedThread(Body body, std::atomic<int>& destroyed) : TTestThread(std::move(body), true), destroyed_(destroyed) {}
    ~TCountedThread() override { ++destroyed_; }

private:
    std::atomic<int>& destroyed_;
};

// Says when the stack of the body it lives in has unwound past it.
struct UnwindMark {
    std::atomic<bool>& unwound;
    ~UnwindMark() { unwound = true; }
};

// Runs the main thread's side until done holds, as the message loop would.
void RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        Application->ProcessMessages();
        CheckSynchronize(10);
    }
}

// Runs the synchronised calls alone, not the message loop (which would run
// them too), until the main thread has taken the next one: run, or parked
// when its thread is suspended. Only for a test where one thread makes calls.
void TakeNextCall() {
    while (!CheckSynchronize(10)) {
    }
}

// Starts a thread created suspended and suspends it again at once, so that
// its first call is parked when the main thread takes it.
void StartAndPark(TTestThread& thread) {
    thread.Start();
    thread.SetSuspended(true);
    TakeNextCall();
}

std::set<int> KernelThreads() {
    std::set<int> tids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        tids.insert(std::stoi(entry.path().filename().string()));
    return tids;
}

// Whether the kernel still runs the thread. Asked by its own entry: a listing
// of the threads ends early when one of them ends while it is read.
bool KernelThreadRuns(int tid) {
    return std::filesystem::exists("/proc/self/task/" + std::to_string(tid));
}

TEST(ThreadSynchronize, RunsTheCallOnTheMainThreadWhileTheWorkerWaitsForIt) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> callReturned{false};
    bool workerWasPastTheCall = true;
    TTestThread worker([&](TTestThread& self) {
        self.Synchronize([&] {
            ranOn = std::this_thread::get_id();
            // the worker still waits inside Synchronize while this runs
            workerWasPastTheCall = callReturned;
        });
        callReturned = true;
    });
    worker.WaitFor();
    EXPECT_EQ(ranOn, main);
    EXPECT_FALSE(workerWasPastTheCall);
    EXPECT_TRUE(callReturned);
    EXPECT_TRUE(worker.Finished());
}

TEST(ThreadSynchronize, OnTheMainThreadRunsAtOnce) {
    TTestThread idle([](TTestThread&) {}, true);
    int calls = 0;
    idle.Synchronize([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(ThreadSynchronize, AnExceptionOfTheCallIsShownAndTheWorkerGoesOn) {
    DialogRecorder dialogs;
    bool after = false;
    TTestThread worker([&](TTestThread& self) {
        self.Synchronize([] { throw Exception("no room on the grid"); });
        self.Synchronize([&] { after = true; });
    });
    worker.WaitFor();
    EXPECT_EQ(dialogs.Texts(), std::vector<String>{"no room on the grid."});
    EXPECT_TRUE(after);
    EXPECT_FALSE(worker.FatalException());
}

TEST(ThreadLife, TheThreadIdIsTheKernelsIdOfTheNewThread) {
    const std::set<int> before = KernelThreads();
    TTestThread worker([](TTestThread&) {}, true);
    std::set<int> added = KernelThreads();
    for (int tid : before) added.erase(tid);
    EXPECT_EQ(added, std::set<int>{int(worker.ThreadID())});
}

TEST(ThreadLife, TerminateEndsAWorkerThatLoopsUntilToldAndOnTerminateRunsOnTheMainThreadAfterIt) {
    std::atomic<int> rounds{0};
    std::atomic<bool> executeEnded{false};
    bool endedBeforeOnTerminate = false;
    std::thread::id terminatedOn;
    TTestThread worker([&](TTestThread& self) {
        while (!self.Terminated()) self.Synchronize([&] { ++rounds; });
        executeEnded = true;
    });
    worker.OnTerminate = [&](TObject* sender) {
        EXPECT_EQ(sender, &worker);
        terminatedOn = std::this_thread::get_id();
        endedBeforeOnTerminate = executeEnded;
    };
    RunUntil([&] { return rounds >= 3; });
    EXPECT_FALSE(worker.Finished());
    worker.Terminate();
    worker.WaitFor();
    EXPECT_TRUE(worker.Finished());
    EXPECT_TRUE(endedBeforeOnTerminate);
    EXPECT_EQ(terminatedOn, std::this_thread::get_id());
}

TEST(ThreadLife, AThreadTerminatedBeforeItStartsNeverRunsExecute) {
    bool ran = false;
    TTestThread worker([&](TTestThread&) { ran = true; }, true);
    worker.Terminate();
    worker.WaitFor();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(worker.Finished());
}

TEST(ThreadLife, DestroyingARunningThreadEndsItFirst) {
    std::atomic<bool> executeEnded{false};
    auto* worker = new TTestThread(
        [&](TTestThread& self) {
            while (!self.Terminated()) self.Synchronize([] {});
            executeEnded = true;
        },
        true);
    worker->Start();
    TakeNextCall();
    delete worker;
    EXPECT_TRUE(executeEnded);
}

TEST(ThreadLife, WhatEscapesExecuteIsKeptAndEndsTheThread) {
    TTestThread worker([](TTestThread&) { throw Exception("the disk is gone"); });
    worker.WaitFor();
    ASSERT_TRUE(worker.FatalException());
    try {
        std::rethrow_exception(worker.FatalException());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "the disk is gone");
    }
}

TEST(ThreadLife, AThreadThatFreesItselfGoesAfterExecuteAndOnTerminate) {
    std::counting_semaphore<> freed{0};
    std::vector<String> order;
    auto* worker = new TSelfFreeingThread(
        [&](TTestThread& self) { self.Synchronize([&] { order.push_back("Execute"); }); }, freed);
    worker->OnTerminate = [&](TObject*) { order.push_back("OnTerminate"); };
    const int tid = int(worker->ThreadID());
    RunUntil([&] { return freed.try_acquire(); });
    EXPECT_EQ(order, (std::vector<String>{"Execute", "OnTerminate"}));
    // the system thread goes with the object
    RunUntil([&] { return !KernelThreadRuns(tid); });
}

TEST(ThreadSuspend, ASuspendedThreadIsHeldAtItsNextCallAndGoesOnFromThereWhenResumed) {
    std::vector<int> steps;
    std::atomic<int> asked{0};
    TTestThread worker(
        [&](TTestThread& self) {
            for (int step = 1; step <= 3; ++step) {
                ++asked;
                self.Synchronize([&steps, step] { steps.push_back(step); });
            }
        },
        true);
    worker.Start();
    TakeNextCall();
    ASSERT_EQ(steps, std::vector<int>{1});
    worker.SetSuspended(true);
    EXPECT_TRUE(worker.Suspended());
    TakeNextCall();  // parked, not run
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_FALSE(worker.Finished());

    worker.SetSuspended(false);
    worker.WaitFor();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST(ThreadSuspend, AThreadCreatedSuspendedStartsAtStart) {
    std::atomic<bool> ran{false};
    TTestThread worker([&](TTestThread&) { ran = true; }, true);
    EXPECT_TRUE(worker.Suspended());
    Application->ProcessMessages();
    EXPECT_FALSE(ran);
    worker.Start();
    EXPECT_FALSE(worker.Suspended());
    worker.WaitFor();
    EXPECT_TRUE(ran);
}

TEST(ThreadDestroy, ACallMayDestroyAThreadWhoseCallWaitsAfterItInTheSameBatch) {
    TTestThread* later = new TTestThread(
        [](TTestThread& self) {
            while (!self.Terminated()) self.Synchronize([] {});
        },
        true);
    StartAndPark(*later);
    bool destroyed = false;
    TTestThread first(
        [&](TTestThread& self) {
            self.Synchronize([&] {
                delete later;
                destroyed = true;
            });
        },
        true);
    StartAndPark(first);
    // both calls wait, the destroying one first; one run of the queue meets both
    first.SetSuspended(false);
    later->SetSuspended(false);
    CheckSynchronize();
    EXPECT_TRUE(destroyed);
    first.WaitFor();
}

TEST(ThreadDestroy, ACallMayWaitForAThreadWhoseCallWaitsAfterItInTheSameBatch) {
    std::atomic<int> laterCalls{0};
    TTestThread later(
        [&](TTestThread& self) {
            while (!self.Terminated()) self.Synchronize([&] { ++laterCalls; });
        },
        true);
    StartAndPark(later);
    bool waited = false;
    TTestThread first(
        [&](TTestThread& self) {
            self.Synchronize([&] {
                later.Terminate();
                later.WaitFor();
                waited = later.Finished();
            });
        },
        true);
    StartAndPark(first);
    first.SetSuspended(false);
    later.SetSuspended(false);
    CheckSynchronize();
    EXPECT_TRUE(waited);
    // the waiting call ran the later one before its thread could see the end
    EXPECT_EQ(laterCalls, 1);
    first.WaitFor();
}

TEST(ThreadDestroy, ACallMayDestroyAnotherThreadThatIsSuspended) {
    TTestThread* parked = new TTestThread(
        [](TTestThread& self) {
            while (!self.Terminated()) self.Synchronize([] {});
        },
        true);
    StartAndPark(*parked);
    bool destroyed = false;
    TTestThread destroyer([&](TTestThread& self) {
        self.Synchronize([&] {
            delete parked;
            destroyed = true;
        });
    });
    destroyer.WaitFor();
    EXPECT_TRUE(destroyed);
}

// Where a call frees the very thread that waits for it.
enum class FreedIn { aCallOfExecute, OnTerminate };
struct OwnFreeing {
    FreedIn where;
    bool freeOnTerminate;
};

class ThreadFreedByItsOwnCall : public testing::TestWithParam<OwnFreeing> {};

TEST_P(ThreadFreedByItsOwnCall, GoesOnceAtOnceAndItsThreadUnwindsWithoutReturningIntoIt) {
    const OwnFreeing c = GetParam();
    std::atomic<int> destroyed{0};
    std::atomic<bool> unwound{false}, wentOn{false};
    bool goneWithinTheCall = false;
    auto* worker = new TCountedThread(
        [&](TTestThread& self) {
            UnwindMark mark{unwound};
            self.Synchronize([&] {
                if (c.where != FreedIn::aCallOfExecute) return;
                delete &self;
                goneWithinTheCall = destroyed == 1;
            });
            wentOn = true;
        },
        destroyed);
    worker->FreeOnTerminate = c.freeOnTerminate;
    if (c.where == FreedIn::OnTerminate)
        worker->OnTerminate = [&](TObject* sender) {
            delete sender;
            goneWithinTheCall = destroyed == 1;
        };
    const int tid = int(worker->ThreadID());
    worker->Start();
    RunUntil([&] { return !KernelThreadRuns(tid); });
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(goneWithinTheCall);
    EXPECT_TRUE(unwound);
    // a call of Execute that frees its thread is the last thing Execute does
    EXPECT_EQ(wentOn, c.where == FreedIn::OnTerminate);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadFreedByItsOwnCall,
                         testing::Values(OwnFreeing{FreedIn::aCallOfExecute, false},
                                         OwnFreeing{FreedIn::aCallOfExecute, true},
                                         OwnFreeing{FreedIn::OnTerminate, false},
                                         OwnFreeing{FreedIn::OnTerminate, true}));

TEST(ThreadDestroy, WaitingForAThreadInItsOwnCallRaisesAndTheThreadGoesOn) {
    DialogRecorder dialogs;
    bool inItsCall = false, pastTheWait = false;
    std::atomic<bool> wentOn{false};
    TTestThread worker([&](TTestThread& self) {
        self.Synchronize([&] {
            inItsCall = self.InSynchronizedCall();
            self.WaitFor();
            pastTheWait = true;
        });
        wentOn = true;
    });
    worker.WaitFor();
    EXPECT_TRUE(inItsCall);
    EXPECT_FALSE(worker.InSynchronizedCall());
    EXPECT_EQ(dialogs.Texts(),
              std::vector<String>{"A thread cannot be waited for in its own synchronised call, which it waits for."});
    EXPECT_FALSE(pastTheWait);
    EXPECT_TRUE(wentOn);
}

TEST(ThreadDestroy, AThreadWaitingForItselfRaisesInItsExecute) {
    String raised;
    TTestThread worker([&](TTestThread& self) {
        try {
            self.WaitFor();
        } catch (const EThread& e) {
            raised = e.Message();
        }
    });
    worker.WaitFor();
    EXPECT_EQ(raised, "A thread cannot wait for itself to end");
}

TEST(ThreadMany, ThirtyTwoThreadsAtOnceHaveEveryCallRunOnceAndInTheirOrder) {
    constexpr int kThreads = 32, kCalls = 500;
    // written by the calls alone, on the main thread, with no lock
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::unique_ptr<TTestThread>> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.push_back(std::make_unique<TTestThread>([&seen, t](TTestThread& self) {
            for (int i = 0; i < kCalls; ++i) self.Synchronize([&seen, t, i] { seen[size_t(t)].push_back(i); });
        }));
    std::set<unsigned> ids;
    for (auto& thread : threads) ids.insert(thread->ThreadID());
    EXPECT_EQ(ids.size(), size_t(kThreads));
    for (auto& thread : threads) thread->WaitFor();
    std::vector<int> inOrder(kCalls);
    for (int i = 0; i < kCalls; ++i) inOrder[size_t(i)] = i;
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[size_t(t)], inOrder) << "thread " << t;
}

TEST(ThreadMany, ManyThreadsThatFreeThemselvesAllGo) {
    constexpr int kThreads = 24;
    std::counting_semaphore<> freed{0};
    int ended = 0, calls = 0;
    for (int t = 0; t < kThreads; ++t) {
        auto* thread = new TSelfFreeingThread(
            [&](TTestThread& self) {
                for (int i = 0; i < 20; ++i) self.Synchronize([&] { ++calls; });
            },
            freed);
        thread->OnTerminate = [&](TObject*) { ++ended; };
    }
    int gone = 0;
    RunUntil([&] {
        while (freed.try_acquire()) ++gone;
        return gone == kThreads;
    });
    EXPECT_EQ(ended, kThreads);
    EXPECT_EQ(calls, kThreads * 20);
}

}  // namespace
