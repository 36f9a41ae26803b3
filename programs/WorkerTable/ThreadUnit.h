#pragma once
// The worker: it does nothing but ask the main thread, again and again, to
// advance its progress bar, so its bar fills as fast as it gets the processor.
#include "platform/forms/Thread.h"

class TWorkerTable : public TThread {
public:
    // Starts at once and frees itself when it ends.
    explicit TWorkerTable(int n);
    int RowIndex;

protected:
    void Execute() override;

private:
    void UpdateProgress();
};
