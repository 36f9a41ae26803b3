/*
 * Turns SIGTERM into an ordinary event: the handler writes a byte to a pipe, a notifier in the Qt
 * event loop sees it, and CloseMainForm closes the main form, or terminates the application if
 * there is none.
 */
#include "platform/forms/TerminationSignal.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"

namespace {
// The handler may only write to a pipe; the loop reads it like any message.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void CloseMainForm() {
    char byte;
    // Takes the byte out, or the notifier would fire again.
    [[maybe_unused]] const ssize_t got = read(signalPipe[0], &byte, 1);
    Application->Dispatch([] {
        if (TForm* form = Application->MainForm()) form->Close();
        else Application->Terminate();
    });
}
}  // namespace

void CloseMainFormOnTermination() {
    // A later call finds the pipe open and installs nothing twice.
    if (signalPipe[0] >= 0 || pipe(signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { CloseMainForm(); });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}
