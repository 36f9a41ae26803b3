/*
 * Acts as the dialog responder for as long as it lives. The destructor sets the responder to none,
 * not back to an earlier one, so recorders cannot be nested.
 */
#include "testing/DialogRecorder.h"

DialogRecorder::DialogRecorder() {
    SetDialogResponder([this](const TDialogRequest& request) {
        dialogs_.push_back(request);
        if (answers_.empty()) return TDialogAnswer{DefaultAnswer(request), {}};
        TDialogAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

DialogRecorder::~DialogRecorder() { SetDialogResponder(nullptr); }

std::vector<String> DialogRecorder::Texts() const {
    std::vector<String> texts;
    for (const TDialogRequest& d : dialogs_) texts.push_back(d.Text);
    return texts;
}
