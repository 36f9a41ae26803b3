#include "MainUnit.h"

#include <iterator>

#include "ThreadUnit.h"

TMainForm* MainForm = nullptr;

const String PriorityNames[7] = {"Idle", "Lowest", "Lower", "Normal", "Higher", "Highest", "TimeCritical"};

namespace {
constexpr int kRussianCharset = 204;

struct ColumnDesign {
    int Width;
    const char* Heading;
};
constexpr ColumnDesign kColumns[] = {{52, "Thread"},    {68, "ThreadID"},  {80, "Suspended"},
                                     {80, "Priority"},  {280, "Progress"}, {40, "Pass"}};

// Each thread's bar lies over its Progress cell, in grid client coordinates.
constexpr int kBarLeft = 288;
constexpr int kBarTop = 27;
constexpr int kBarPitch = 23;
constexpr int kBarWidth = 272;
constexpr int kBarHeight = 16;
constexpr int kBarMax = 10000;

constexpr int kStopWaitMs = 50;
}  // namespace

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {
    Design();
    ThreadCount = 0;
    for (int n = 0; n < kMaxThreads; ++n) {
        IsSuspended[n] = false;
        SuspendedText[n] = "false";
        PriorityIndex[n] = 0;
        PassCount[n] = 1;
    }
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        sg->SetColWidths(c, kColumns[c].Width);
        sg->SetCells(c, 0, kColumns[c].Heading);
    }
}

void TMainForm::Design() {
    SetBounds(164, 136, 615, 291);
    SetCaption(" WorkerTable -- Простое  многопоточное  приложение");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -13, clWindowText, {}, kRussianCharset});
    SetPosition(poScreenCenter);

    // The button is made first: it comes first in the tab order and has the focus.
    StartButton = new TBitBtn(this);
    StartButton->SetParent(this);
    StartButton->SetBounds(203, 224, 200, 30);
    StartButton->SetAnchors({akBottom});
    StartButton->SetCaption("Создать новый поток");
    StartButton->SetKind(bkIgnore);
    StartButton->TabOrder = 0;
    StartButton->OnClick = Handler(this, &TMainForm::StartButtonClick);

    sg = new TStringGrid(this);
    sg->SetParent(this);
    sg->SetBounds(0, 0, 607, 212);
    sg->SetAlign(alTop);
    sg->SetAnchors({akLeft, akTop, akRight, akBottom});
    sg->SetColor(clYellow);
    sg->SetColCount(6);
    sg->SetRowCount(9);
    sg->SetFixedCols(0);
    sg->SetDefaultColWidth(80);
    sg->SetDefaultRowHeight(22);
    sg->SetOptions({goFixedVertLine, goVertLine, goHorzLine, goRangeSelect});
    sg->SetScrollBars(ssNone);
    sg->TabOrder = 1;
    sg->OnSelectCell = Handler(this, &TMainForm::sgSelectCell);
}

void TMainForm::StartButtonClick(TObject*) {
    if (ThreadCount >= kMaxThreads) return;
    const int n = ThreadCount;
    // The thread makes its first step only once this handler is back in the
    // loop, so nothing of its row need be there yet; a thread refused its
    // priority never makes one: it ends at once, frees itself and leaves the
    // row empty.
    TWorkerTable* thread = new TWorkerTable(n);
    try {
        thread->SetPriority(TThreadPriority(PriorityIndex[n]));
    } catch (...) {
        thread->Terminate();
        throw;
    }
    Threads[n] = thread;
    thread->OnTerminate = Handler(this, &TMainForm::ThreadDone);
    ++RunningThreads;
    const int row = n + 1;
    sg->SetCells(0, row, IntToStr(n + 1));
    sg->SetCells(1, row, Format("%08X", thread->ThreadID()));
    sg->SetCells(kSuspendedColumn, row, SuspendedText[n]);
    sg->SetCells(kPriorityColumn, row, PriorityNames[PriorityIndex[n]]);
    ProgressBars[n] = new TProgressBar(sg);
    ProgressBars[n]->SetParent(sg);
    ProgressBars[n]->SetBounds(kBarLeft, kBarPitch * n + kBarTop, kBarWidth, kBarHeight);
    ProgressBars[n]->SetMax(kBarMax);
    sg->SetCells(kPassColumn, row, IntToStr(PassCount[n]));
    ThreadCount = n + 1;
}

void TMainForm::sgSelectCell(TObject*, int ACol, int ARow, bool&) {
    const int n = ARow - 1;
    if (n >= ThreadCount) return;
    if (ACol == kSuspendedColumn) {
        IsSuspended[n] = !IsSuspended[n];
        SuspendedText[n] = IsSuspended[n] ? "true" : "false";
        Threads[n]->SetSuspended(IsSuspended[n]);
        sg->SetCells(kSuspendedColumn, ARow, SuspendedText[n]);
    } else if (ACol == kPriorityColumn) {
        int next = PriorityIndex[n] + 1;
        if (next > tpTimeCritical) next = tpIdle;
        // A refused change throws here: the index and the cell keep the priority in force.
        Threads[n]->SetPriority(TThreadPriority(next));
        PriorityIndex[n] = next;
        sg->SetCells(kPriorityColumn, ARow, PriorityNames[next]);
    }
}

void TMainForm::ThreadDone(TObject*) { --RunningThreads; }

void TMainForm::BeforeDestruction() {
    // The workers end before any part of the window goes: each is resumed and
    // told to terminate, and their last synchronised calls run here while the
    // grid and its bars are still whole. So no update meets a window being
    // destroyed, nothing waits on a window that is gone, and the process ends
    // with no worker left.
    for (int n = 0; n < ThreadCount; ++n) {
        Threads[n]->SetSuspended(false);
        Threads[n]->Terminate();
    }
    while (RunningThreads > 0) CheckSynchronize(kStopWaitMs);
    TForm::BeforeDestruction();
}
