// Prints how many calls per second workers hand to the main thread and wait
// for: through Synchronize with 1 and 8 workers, through Qt's blocking queued
// call with 1 and 8 workers, and through a bare mutex and two condition
// variables between one worker and the main thread (no message loop at all,
// but both sides go to sleep at every call). In the first four the main
// thread runs its message loop as a program's does: it handles what waits,
// then sleeps until the next event. The cases take turns, round after round,
// so the machine's drifting load weighs on all alike; medians are printed.
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Thread.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kWarmUp = std::chrono::milliseconds(50);
constexpr auto kRound = std::chrono::milliseconds(300);
constexpr int kRounds = 9;
constexpr double kGoal = 0.8;

// Counted on the main thread only, as a program's window state is.
long long calls = 0;

// The main thread's loop for a while: what waits is handled, then it sleeps
// until the next event, as TApplication::Run does when the idle handler is done.
void RunLoopFor(std::chrono::milliseconds duration) {
    bool over = false;
    QTimer::singleShot(duration, [&] { over = true; });
    while (!over) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Calls per second the main thread's loop runs for one round, after a short start.
double LoopRate() {
    RunLoopFor(std::chrono::duration_cast<std::chrono::milliseconds>(kWarmUp));
    const long long before = calls;
    const auto start = Clock::now();
    RunLoopFor(std::chrono::duration_cast<std::chrono::milliseconds>(kRound));
    return double(calls - before) / std::chrono::duration<double>(Clock::now() - start).count();
}

class Counter : public TThread {
public:
    Counter() : TThread(true) {}

protected:
    void Execute() override {
        while (!Terminated()) Synchronize([] { ++calls; });
    }
};

double SynchronizeRate(int workers) {
    std::vector<Counter*> threads;
    for (int i = 0; i < workers; ++i) threads.push_back(new Counter);
    for (Counter* t : threads) t->Start();
    const double rate = LoopRate();
    for (Counter* t : threads) t->Terminate();
    for (Counter* t : threads) {
        t->WaitFor();
        delete t;
    }
    return rate;
}

double BlockingQueuedRate(int workers) {
    QObject receiver;  // lives on the main thread
    std::atomic<bool> stop{false};
    std::atomic<int> running{workers};
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([&] {
            while (!stop) QMetaObject::invokeMethod(&receiver, [] { ++calls; }, Qt::BlockingQueuedConnection);
            --running;
        });
    const double rate = LoopRate();
    stop = true;
    // A worker may still be on its way to one last call, however late it comes.
    while (running > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (std::thread& t : threads) t.join();
    return rate;
}

// A worker asks, the main thread runs the call and answers; nothing else runs.
double ConditionVariableRate() {
    std::mutex mutex;
    std::condition_variable asked, answered;
    bool request = false;
    bool stop = false;
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        while (!stop) {
            request = true;
            asked.notify_one();
            answered.wait(lock, [&] { return !request || stop; });
        }
    });
    auto serveUntil = [&](Clock::time_point until) {
        std::unique_lock lock(mutex);
        while (Clock::now() < until) {
            asked.wait(lock, [&] { return request; });
            ++calls;
            request = false;
            answered.notify_one();
        }
    };
    serveUntil(Clock::now() + kWarmUp);
    const long long before = calls;
    const auto start = Clock::now();
    serveUntil(start + kRound);
    const double rate = double(calls - before) / std::chrono::duration<double>(Clock::now() - start).count();
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    answered.notify_one();
    worker.join();
    return rate;
}

struct Case {
    const char* name;
    int workers;
    std::function<double()> rate;
    std::vector<double> rates = {};
};

const char* const kSynchronize = "Synchronize";
const char* const kQueued = "Qt blocking queued call";

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    std::vector<Case> cases = {
        {kSynchronize, 1, [] { return SynchronizeRate(1); }},
        {kSynchronize, 8, [] { return SynchronizeRate(8); }},
        {kQueued, 1, [] { return BlockingQueuedRate(1); }},
        {kQueued, 8, [] { return BlockingQueuedRate(8); }},
        {"condition-variable hand-off", 1, ConditionVariableRate},
    };
    for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < cases.size(); ++i) {
            Case& c = cases[(i + size_t(round)) % cases.size()];  // each round starts with another case
            c.rates.push_back(c.rate());
        }
    std::printf("%-34s %7s %14s   (medians of %d rounds of %lld ms)\n", "hand-off to the main thread", "workers",
                "calls/s", kRounds, static_cast<long long>(kRound.count()));
    for (const Case& c : cases) std::printf("%-34s %7d %14.0f\n", c.name, c.workers, Median(c.rates));
    auto median = [&](const char* name, int workers) {
        for (const Case& c : cases)
            if (std::string(c.name) == name && c.workers == workers) return Median(c.rates);
        return 0.0;
    };
    for (int workers : {1, 8}) {
        const double sync = median(kSynchronize, workers);
        const double queued = median(kQueued, workers);
        std::printf("goal: Synchronize >= %.0f%% of the blocking queued call with %d worker%s: %.0f%%  %s\n", 100 * kGoal,
                    workers, workers == 1 ? "" : "s", 100 * sync / queued, Verdict(sync >= kGoal * queued));
    }
    return 0;
}
