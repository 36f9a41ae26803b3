#pragma once
// Up to eight worker threads side by side, each with a row of the grid: its
// number, its thread id, whether it is suspended, its priority, a progress
// bar and a pass counter. Clicking a Suspended cell suspends or resumes the
// row's thread; clicking a Priority cell moves it to the next priority.
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Grids.h"

class TWorkerTable;

inline constexpr int kMaxThreads = 8;
inline constexpr int kSuspendedColumn = 2;
inline constexpr int kPriorityColumn = 3;
inline constexpr int kPassColumn = 5;

// Index i names the thread priority of ordinal i, Idle to TimeCritical.
extern const String PriorityNames[7];

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* Owner);

    TStringGrid* sg;
    TBitBtn* StartButton;

    TWorkerTable* Threads[kMaxThreads];
    int ThreadCount;
    bool IsSuspended[kMaxThreads];
    String SuspendedText[kMaxThreads];
    int PriorityIndex[kMaxThreads];
    int PassCount[kMaxThreads];
    TProgressBar* ProgressBars[kMaxThreads];

    void StartButtonClick(TObject* Sender);
    void sgSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

    void BeforeDestruction() override;

private:
    void Design();
    void ThreadDone(TObject* Sender);
    int RunningThreads = 0;
};

extern TMainForm* MainForm;
