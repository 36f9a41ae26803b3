#include "platform/forms/Thread.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <semaphore>
#include <thread>

#include "platform/forms/Application.h"

namespace {
bool OnMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The nice value of each priority on the normal policy; tpIdle takes the
// idle policy instead and keeps whatever nice value the thread has.
constexpr int kNice[] = {0, 10, 5, 0, -5, -10, -20};
const char* const kPriorityNames[] = {"tpIdle",   "tpLowest",  "tpLower",       "tpNormal",
                                      "tpHigher", "tpHighest", "tpTimeCritical"};

[[noreturn]] void Refused(TThreadPriority priority, int error) {
    throw EThread(Format("The system refused the thread priority %s: %s", kPriorityNames[priority],
                         std::strerror(error)));
}

// Opens once; the thread waits at it before Execute.
class StartGate {
public:
    void Open() {
        if (!opened_.exchange(true)) go_.release();
    }
    void Wait() { go_.acquire(); }

private:
    std::atomic<bool> opened_{false};
    std::binary_semaphore go_{0};
};
}  // namespace

// One synchronised call, on the stack of the worker that waits for it.
struct SyncRequest {
    std::shared_ptr<TThread::Impl> thread;
    const TThreadMethod* method;
    std::binary_semaphore done{0};
    unsigned long long ticket = 0;  // its place in the order of posting
    // The call freed its own thread: the worker is not to return into it.
    bool going = false;
};

namespace {
constexpr const char* kWaitInOwnCall =
    "A thread cannot be waited for in its own synchronised call, which it waits for";
constexpr const char* kWaitForItself = "A thread cannot wait for itself to end";

// Thrown out of Synchronize to a worker whose object its call freed; only Run catches it.
struct ThreadGoing {};
}  // namespace

struct TThread::Impl {
    std::thread thread;
    std::atomic<pid_t> tid{0};
    std::shared_ptr<StartGate> gate = std::make_shared<StartGate>();
    std::atomic<bool> terminated{false};
    std::atomic<bool> suspended{false};
    std::atomic<bool> finished{false};
    SyncRequest* held = nullptr;     // the parked call of a suspended thread; main thread only
    SyncRequest* running = nullptr;  // the call the main thread is inside now; main thread only
    std::exception_ptr fatal;
};

// The calls waiting for the main thread. The main thread learns of new ones
// through one queued wake-up per batch, so a burst costs one message.
class SyncQueue {
public:
    // Never destroyed: a worker may still be on its way out while the process ends.
    static SyncQueue& Instance() {
        static SyncQueue* queue = new SyncQueue;
        return *queue;
    }

    void Post(SyncRequest* request) {
        bool wake;
        {
            std::lock_guard lock(mutex_);
            request->ticket = nextTicket_++;
            pending_.push_back(request);
            wake = !wakePosted_;
            wakePosted_ = true;
        }
        changed_.notify_all();
        if (wake)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { Instance().RunPending(); }, Qt::QueuedConnection);
    }

    // A thread ended: whoever waits for that hears of it.
    void ThreadEnded() {
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }

    // Main thread: runs, in order, the calls that wait as it begins, parking
    // those of suspended threads; calls posted meanwhile wait for the next
    // run, so a busy worker cannot hold the loop. A call may run the queue
    // itself (waiting for another thread to end, showing a modal box): calls
    // are taken one at a time, so that inner run finds every call that still
    // waits, those after its own included. Returns whether any was taken.
    bool RunPending() {
        unsigned long long end;
        {
            std::lock_guard lock(mutex_);
            end = nextTicket_;
            wakePosted_ = false;
        }
        bool took = false;
        while (SyncRequest* request = Take(end)) {
            took = true;
            // held across the call, which may free the thread's object
            const std::shared_ptr<TThread::Impl> thread = request->thread;
            if (thread->suspended) {
                thread->held = request;
                continue;
            }
            thread->running = request;
            Application->Dispatch(*request->method);
            thread->running = nullptr;
            request->done.release();
        }
        return took;
    }

    // Waits until a call comes, at most timeout.
    void WaitForCall(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return !pending_.empty(); });
    }

    // Waits until a call comes or, checked whenever a thread ends, ended() holds.
    void WaitForCallOr(const std::function<bool()>& ended) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pending_.empty() || ended(); });
    }

private:
    // The first waiting call posted before end, if there is one.
    SyncRequest* Take(unsigned long long end) {
        std::lock_guard lock(mutex_);
        if (pending_.empty() || pending_.front()->ticket >= end) return nullptr;
        SyncRequest* request = pending_.front();
        pending_.pop_front();
        return request;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SyncRequest*> pending_;
    unsigned long long nextTicket_ = 0;
    bool wakePosted_ = false;
};

bool CheckSynchronize(int timeoutMs) {
    if (!OnMainThread()) return false;
    SyncQueue& queue = SyncQueue::Instance();
    if (queue.RunPending()) return true;
    if (timeoutMs <= 0) return false;
    queue.WaitForCall(std::chrono::milliseconds(timeoutMs));
    return queue.RunPending();
}

TThread::TThread(bool CreateSuspended) : impl_(std::make_unique<Impl>()) {
    if (!QCoreApplication::instance()) throw EThread("A thread needs the application to synchronise with");
    impl_->suspended = CreateSuspended;
    std::binary_semaphore born{0};
    impl_->thread = std::thread([this, d = impl_, &born] {
        d->tid = gettid();
        born.release();
        Run(this, *d);
    });
    born.acquire();
    if (!CreateSuspended) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [gate = impl_->gate] { gate->Open(); }, Qt::QueuedConnection);
    }
}

TThread::~TThread() {
    // A thread that frees itself has let go of its system thread already.
    if (!impl_->thread.joinable()) return;
    if (InSynchronizedCall()) {
        // The worker waits for the call this runs in: waiting for it would
        // wait for ever. It is let go and, once the call is over, unwinds.
        impl_->terminated = true;
        impl_->running->going = true;
        impl_->thread.detach();
        return;
    }
    Terminate();
    SetSuspended(false);
    WaitFor();
    impl_->thread.join();
}

void TThread::Run(TThread* self, Impl& d) {
    d.gate->Wait();
    bool freeSelf = false;
    try {
        if (!d.terminated) {
            try {
                self->Execute();
            } catch (const ThreadGoing&) {
                throw;
            } catch (...) {
                d.fatal = std::current_exception();
            }
        }
        // a copy, as the handler may free the thread, and the member with it
        if (const TNotifyEvent onTerminate = self->OnTerminate)
            self->Synchronize([self, &onTerminate] { onTerminate(self); });
        freeSelf = self->FreeOnTerminate;
    } catch (const ThreadGoing&) {
        // a call freed the object: nothing of it is touched again
        self = nullptr;
    }
    d.finished = true;
    d.finished.notify_all();
    SyncQueue::Instance().ThreadEnded();
    if (freeSelf) {
        d.thread.detach();
        delete self;
    }
}

unsigned TThread::ThreadID() const { return unsigned(impl_->tid); }

void TThread::Start() { SetSuspended(false); }

void TThread::Terminate() {
    impl_->terminated = true;
    // A thread that has not started yet ends without running Execute.
    impl_->gate->Open();
}

bool TThread::Terminated() const { return impl_->terminated; }

bool TThread::Suspended() const { return impl_->suspended; }

void TThread::SetSuspended(bool suspended) {
    impl_->suspended = suspended;
    if (suspended) return;
    impl_->gate->Open();
    if (SyncRequest* parked = std::exchange(impl_->held, nullptr)) SyncQueue::Instance().Post(parked);
}

bool TThread::Finished() const { return impl_->finished; }

bool TThread::InSynchronizedCall() const { return OnMainThread() && impl_->running; }

std::exception_ptr TThread::FatalException() const { return impl_->fatal; }

void TThread::WaitFor() {
    if (InSynchronizedCall()) throw EThread(kWaitInOwnCall);
    if (gettid() == impl_->tid) throw EThread(kWaitForItself);
    if (!impl_->suspended) impl_->gate->Open();  // a start still waiting for the loop comes now
    if (!OnMainThread()) {
        impl_->finished.wait(false);
        return;
    }
    SyncQueue& queue = SyncQueue::Instance();
    while (!impl_->finished)
        if (!queue.RunPending()) queue.WaitForCallOr([this] { return impl_->finished.load(); });
}

void TThread::Synchronize(const TThreadMethod& method) {
    if (OnMainThread()) {
        Application->Dispatch(method);
        return;
    }
    SyncRequest request{impl_, &method};
    SyncQueue::Instance().Post(&request);
    request.done.acquire();
    // the object may be gone: only the request is read now
    if (request.going) throw ThreadGoing{};
}

TThreadPriority TThread::Priority() const {
    const pid_t tid = impl_->tid;
    const int policy = sched_getscheduler(tid);
    if (policy < 0) throw EThread(Format("Cannot read the thread's priority: %s", std::strerror(errno)));
    if (policy == SCHED_IDLE) return tpIdle;
    if (policy == SCHED_FIFO || policy == SCHED_RR) return tpTimeCritical;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(tid));
    if (errno != 0) throw EThread(Format("Cannot read the thread's priority: %s", std::strerror(errno)));
    TThreadPriority nearest = tpLowest;
    for (int p = tpLowest; p <= tpTimeCritical; ++p)
        if (std::abs(kNice[p] - nice) < std::abs(kNice[nearest] - nice)) nearest = TThreadPriority(p);
    return nearest;
}

void TThread::SetPriority(TThreadPriority priority) {
    if (impl_->finished) throw EThread("The thread has ended");
    const pid_t tid = impl_->tid;
    sched_param none{};
    if (priority == tpIdle) {
        if (sched_setscheduler(tid, SCHED_IDLE, &none) != 0) Refused(priority, errno);
        return;
    }
    const int before = sched_getscheduler(tid);
    sched_param beforeParam{};
    sched_getparam(tid, &beforeParam);
    if (before != SCHED_OTHER && sched_setscheduler(tid, SCHED_OTHER, &none) != 0) Refused(priority, errno);
    if (setpriority(PRIO_PROCESS, id_t(tid), kNice[priority]) != 0) {
        const int error = errno;
        if (before != SCHED_OTHER) sched_setscheduler(tid, before, &beforeParam);  // back to where it was
        Refused(priority, error);
    }
}
