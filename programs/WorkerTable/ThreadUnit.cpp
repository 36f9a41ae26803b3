#include "ThreadUnit.h"

#include "MainUnit.h"

TWorkerTable::TWorkerTable(int n) : TThread(false), RowIndex(n) { FreeOnTerminate = true; }

void TWorkerTable::Execute() {
    while (!Terminated()) Synchronize(Handler(this, &TWorkerTable::UpdateProgress));
}

void TWorkerTable::UpdateProgress() {
    const int n = RowIndex;
    TProgressBar* bar = MainForm->ProgressBars[n];
    bar->SetPosition(bar->Position() + 1);
    if (bar->Position() < bar->Max()) return;
    // One pass is complete: the cell shows the counter after the increase.
    MainForm->PassCount[n]++;
    MainForm->sg->SetCells(kPassColumn, n + 1, IntToStr(MainForm->PassCount[n]));
    bar->SetPosition(0);
}
