// WorkerTable as its executable starts it, with a user who clicks the button
// eight times, suspends two threads, lets the workers run and closes the
// window. It writes what ran before the close on standard output.
#include <cstdio>

#include "MainUnit.h"
#include "frame/Startup.h"
#include "platform/forms/Timer.h"

namespace {
// Idle-priority workers may wait long for a processor on a busy machine:
// the user waits until every bar has moved, then lets them run a few ticks.
constexpr int kRunningTicks = 10;

void ClickCell(int col, int row) {
    const TRect r = MainForm->sg->CellRect(col, row);
    MainForm->sg->MouseDown(mbLeft, {ssLeft}, r.Left + 2, r.Top + 2);
    MainForm->sg->MouseUp(mbLeft, {}, r.Left + 2, r.Top + 2);
}

int Moved() {
    int moved = 0;
    for (int n = 0; n < kMaxThreads; ++n) moved += MainForm->ProgressBars[n]->Position() > 0 || MainForm->PassCount[n] > 1;
    return moved;
}

void Drive(TObject*) {
    static int ticks = 0;
    static int suspendedAt = 0;
    if (MainForm->ThreadCount < kMaxThreads) {
        MainForm->StartButton->Click();
        return;
    }
    ++ticks;
    if (!suspendedAt && Moved() == kMaxThreads) {
        suspendedAt = ticks;
        ClickCell(kSuspendedColumn, 1);
        ClickCell(kSuspendedColumn, 2);
    }
    if (!suspendedAt || ticks < suspendedAt + kRunningTicks) return;
    std::printf("started=%d moved=%d\n", MainForm->ThreadCount, Moved());
    std::fflush(stdout);
    MainForm->Close();
}
}  // namespace

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "WorkerTable", {{"MainForm", [] {
                                  Application->CreateForm(MainForm);
                                  auto* user = new TTimer(MainForm);
                                  user->SetInterval(10);
                                  user->OnTimer = Drive;
                              }}});
}
