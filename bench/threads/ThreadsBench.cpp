// Prints how many calls per second workers hand to the main thread and wait
// for: through Synchronize with 1 and 8 workers, through Qt's blocking queued
// call with 1 and 8 workers, and through a bare mutex and two condition
// variables between one worker and the main thread (no message loop at all,
// but both sides go to sleep at every call). In the first two the main thread
// runs its message loop as a program's does.
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Thread.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kRound = std::chrono::milliseconds(500);
constexpr int kRounds = 5;

// Counted on the main thread only, as a program's window state is.
long long calls = 0;

void RunLoopFor(std::chrono::milliseconds duration) {
    const auto until = Clock::now() + duration;
    while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// The median over a few rounds of calls per second.
double Median(std::vector<double> rates) {
    std::sort(rates.begin(), rates.end());
    return rates[rates.size() / 2];
}

// Calls per second the main thread's loop runs, after a short start, as the median of the rounds.
double LoopRate() {
    RunLoopFor(std::chrono::milliseconds(100));
    std::vector<double> rates;
    for (int round = 0; round < kRounds; ++round) {
        const long long before = calls;
        const auto start = Clock::now();
        RunLoopFor(kRound);
        rates.push_back(double(calls - before) / std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(rates);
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
    std::vector<double> rates;
    for (int round = 0; round < kRounds; ++round) {
        const long long before = calls;
        const auto start = Clock::now();
        const auto until = start + kRound;
        std::unique_lock lock(mutex);
        while (Clock::now() < until) {
            asked.wait(lock, [&] { return request; });
            ++calls;
            request = false;
            answered.notify_one();
        }
        lock.unlock();
        rates.push_back(double(calls - before) / std::chrono::duration<double>(Clock::now() - start).count());
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    answered.notify_one();
    worker.join();
    return Median(rates);
}
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    const double sync1 = SynchronizeRate(1);
    const double sync8 = SynchronizeRate(8);
    const double queued1 = BlockingQueuedRate(1);
    const double queued8 = BlockingQueuedRate(8);
    const double condition = ConditionVariableRate();
    std::printf("%-34s %7s %14s\n", "hand-off to the main thread", "workers", "calls/s");
    std::printf("%-34s %7d %14.0f\n", "Synchronize", 1, sync1);
    std::printf("%-34s %7d %14.0f\n", "Synchronize", 8, sync8);
    std::printf("%-34s %7d %14.0f\n", "Qt blocking queued call", 1, queued1);
    std::printf("%-34s %7d %14.0f\n", "Qt blocking queued call", 8, queued8);
    std::printf("%-34s %7d %14.0f\n", "condition-variable hand-off", 1, condition);
    std::printf("Synchronize against the blocking queued call: %.0f%% with 1 worker, %.0f%% with 8 (goal: at least 80%%)\n",
                100 * sync1 / queued1, 100 * sync8 / queued8);
    return 0;
}
