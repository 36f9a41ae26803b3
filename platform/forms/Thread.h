#pragma once
// Worker threads. Execute runs on an operating-system thread of its own;
// Synchronize hands a method to the main thread and blocks the worker until
// the main thread has run it (between its other messages, in the message
// loop, in ProcessMessages or in CheckSynchronize).
//
// Suspension is cooperative, as the system has no call to stop a thread from
// outside: a suspended worker is parked at its next synchronised call, before
// that call runs, and goes on from there when it is resumed. A worker that
// never synchronises is not stopped by Suspended.
//
// Priorities are those of the system's scheduler for the thread:
//   tpIdle          the idle scheduling policy
//   tpLowest        normal policy, nice 10
//   tpLower         normal policy, nice 5
//   tpNormal        normal policy, nice 0
//   tpHigher        normal policy, nice -5
//   tpHighest       normal policy, nice -10
//   tpTimeCritical  normal policy, nice -20
// A change the system refuses (an ordinary user may not raise a thread's
// priority, nor leave the idle policy) raises EThread and leaves the priority
// in force as it was; Priority always reads the one in force.
//
// A synchronised call (OnTerminate included) may free its own thread: the
// thread is terminated and the object goes at once; the worker, which waits
// for that call, never returns into Execute: its stack unwinds (a catch-all
// in Execute must rethrow) and the system thread ends by itself. OnTerminate
// does not run after that. Waiting for a thread in its own call would wait
// for ever, so WaitFor there raises EThread.
#include <exception>
#include <memory>

#include "platform/classes/Events.h"

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

using TThreadMethod = std::function<void()>;

class EThread : public Exception {
    using Exception::Exception;
};

class TThread : public TObject {
public:
    // The system thread exists at once, so ThreadID is known. One created
    // running starts Execute when the main thread is next back in its message
    // loop (or at Start), as the derived object must be complete first; one
    // created suspended starts at Start or when Suspended is cleared.
    explicit TThread(bool CreateSuspended);
    // Not for a thread that frees itself, but in its own synchronised call.
    // Terminates the thread, resumes it and waits until Execute has ended; as
    // the derived parts are gone by then, delete a thread whose Execute uses
    // them only after WaitFor. In the thread's own call it waits for nothing
    // (see above).
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    String ClassName() const override { return "TThread"; }

    // The kernel's id of the thread.
    unsigned ThreadID() const;
    // Set before the thread starts: the thread deletes its object itself
    // once Execute and OnTerminate have run.
    bool FreeOnTerminate = false;
    // Runs on the main thread after Execute has ended.
    TNotifyEvent OnTerminate;

    void Start();
    // Asks Execute to end: Terminated becomes true.
    void Terminate();
    bool Suspended() const;
    void SetSuspended(bool suspended);
    TThreadPriority Priority() const;
    void SetPriority(TThreadPriority priority);

    // Waits until Execute has ended; on the main thread the synchronised
    // calls of all threads run meanwhile. Not for a thread that frees itself.
    // Raises EThread in the thread's own synchronised call.
    void WaitFor();
    bool Finished() const;
    // Whether the main thread is now inside one of this thread's
    // synchronised calls, where the thread cannot be waited for.
    bool InSynchronizedCall() const;
    // What escaped Execute, if anything did; the thread then ended.
    std::exception_ptr FatalException() const;

protected:
    virtual void Execute() = 0;
    bool Terminated() const;
    // Runs method on the main thread and returns when it has run there;
    // called on the main thread it runs at once.
    void Synchronize(const TThreadMethod& method);

private:
    struct Impl;
    friend class SyncQueue;
    friend struct SyncRequest;
    // The worker's side; d outlives the object, which may go inside a call.
    static void Run(TThread* self, Impl& d);
    std::shared_ptr<Impl> impl_;
};

// On the main thread: runs the synchronised calls that wait, after waiting up
// to timeoutMs for one to come when none waits. Returns whether any was taken
// (a suspended thread's call is taken and held, not run). A call may destroy
// or wait for another thread, whose own calls then run within it.
bool CheckSynchronize(int timeoutMs = 0);
