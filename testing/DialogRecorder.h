#pragma once
// Records every dialog a test provokes and answers it: with the next queued
// answer, or else with the dialog's default button.
#include <deque>
#include <vector>

#include "platform/forms/Dialogs.h"

class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    const std::vector<TDialogRequest>& Dialogs() const { return dialogs_; }
    // The texts of the dialogs, in order.
    std::vector<String> Texts() const;
    void Answer(TDialogAnswer answer) { answers_.push_back(std::move(answer)); }
    void Clear() { dialogs_.clear(); }

private:
    std::vector<TDialogRequest> dialogs_;
    std::deque<TDialogAnswer> answers_;
};
