/*
 * Turns a dialog request into an answer by one of three ways: an installed responder, a line on
 * standard error with the default answer, or a real Qt dialog. RunDialog makes that choice, and
 * MessageBoxA and ShowMessage only build requests for it. The buttons of a message box and its
 * default come from the same two functions, AnswersOf and DefaultAnswer, so the real box and the
 * unattended answer agree.
 */
#include "platform/forms/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/forms/Application.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/PrintDialog.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {

TDialogResponder& Responder() {
    static TDialogResponder responder;
    return responder;
}

bool DialogsToStderr() {
    const char* mode = std::getenv("DESKLAB_DIALOGS");
    return mode && std::strcmp(mode, "stderr") == 0;
}

// Keeps a description on one line: a line break in the text is written as a backslash and an n.
// Backslashes are doubled, so a backslash and an n already in the text stay distinct from a line
// break.
String Quoted(const String& text) {
    String out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out + "\"";
}

// The low four bits hold the button set as a number: MB_YESNO | MB_ICONQUESTION is 0x24, which
// gives 0x4.
unsigned ButtonsOf(unsigned flags) { return flags & 0x0F; }

const char* ButtonsName(unsigned flags) {
    switch (ButtonsOf(flags)) {
        case MB_OKCANCEL: return "ok-cancel";
        case MB_ABORTRETRYIGNORE: return "abort-retry-ignore";
        case MB_YESNOCANCEL: return "yes-no-cancel";
        case MB_YESNO: return "yes-no";
        case MB_RETRYCANCEL: return "retry-cancel";
        default: return "ok";
    }
}

const char* IconName(unsigned flags) {
    // The icon is a number in the next four bits, not a set of flags: MB_ICONWARNING (0x30) has
    // the bits of both stop and question, so the field must be compared whole.
    switch (flags & 0xF0) {
        case MB_ICONSTOP: return "stop";
        case MB_ICONQUESTION: return "question";
        case MB_ICONWARNING: return "warning";
        case MB_ICONINFORMATION: return "information";
        default: return "none";
    }
}

// The order of each list matters: DefaultAnswer picks from it by position, and ShowRealMessageBox
// falls back on its last entry.
std::vector<int> AnswersOf(unsigned flags) {
    switch (ButtonsOf(flags)) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        default: return {IDOK};
    }
}

QMessageBox::StandardButton QtButton(int answer) {
    switch (answer) {
        case IDCANCEL: return QMessageBox::Cancel;
        case IDABORT: return QMessageBox::Abort;
        case IDRETRY: return QMessageBox::Retry;
        case IDIGNORE: return QMessageBox::Ignore;
        case IDYES: return QMessageBox::Yes;
        case IDNO: return QMessageBox::No;
        default: return QMessageBox::Ok;
    }
}

TDialogAnswer ShowRealMessageBox(const TDialogRequest& r) {
    QMessageBox box;
    box.setWindowTitle(ToQt(r.Caption));
    box.setText(ToQt(r.Text));
    switch (r.Flags & 0xF0) {
        case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<int> answers = AnswersOf(r.Flags);
    for (int a : answers) box.addButton(QtButton(a));
    // Must follow the loop above, since Qt can only make a button the default once the box has it.
    box.setDefaultButton(QtButton(DefaultAnswer(r)));
    const int clicked = box.exec();
    for (int a : answers)
        if (clicked == QtButton(a)) return {a, {}};
    // A result that matches no button counts as the last one, for example IDNO for a yes-no box
    // and IDCANCEL for an ok-cancel box.
    return {answers.back(), {}};
}

TDialogAnswer ShowRealFileDialog(const TDialogRequest& r) {
    // "Text|*.txt|All|*.*" becomes Qt's "Text (*.txt);;All (*.*)"
    QStringList parts = ToQt(r.Filter).split('|');
    QStringList filters;
    // Walks the parts in pairs of text and pattern; a last part without a partner is dropped. Qt
    // separates patterns by spaces, so "*.bmp;*.ico" becomes "*.bmp *.ico".
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    QFileDialog dialog(nullptr, ToQt(r.Caption), ToQt(r.InitialDir));
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and the list from 0; an index outside the list leaves Qt's own
    // first choice.
    if (r.FilterIndex >= 1 && r.FilterIndex <= filters.size()) dialog.selectNameFilter(filters[r.FilterIndex - 1]);
    dialog.setDefaultSuffix(ToQt(r.DefaultExt));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the save dialog asks through the seam itself
    if (!r.FileName.empty()) dialog.selectFile(ToQt(r.FileName));
    if (r.Kind == TDialogKind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // a name of no file is an answer too, unless the program asks for one that exists
        const bool mustExist = r.Options & (1u << ofFileMustExist);
        // Options is a bit set in which an option's number is the position of its bit.
        dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {IDCANCEL, {}};
    // Choosing the second filter gives 1 + 1 = 2. A filter that is not found gives -1 + 1 = 0, the
    // value that leaves the caller's index as it is.
    return {IDOK, FromQt(dialog.selectedFiles().first()), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

void SetDialogResponder(TDialogResponder responder) { Responder() = std::move(responder); }

int DefaultAnswer(const TDialogRequest& r) {
    // File and print dialogs have no default button to take, so an unattended one is cancelled.
    if (r.Kind != TDialogKind::MessageBox) return IDCANCEL;
    const std::vector<int> answers = AnswersOf(r.Flags);
    // MB_YESNOCANCEL | MB_DEFBUTTON2 gives index 1, which is IDNO. A position the box does not
    // have falls back to the first button, so MB_OK | MB_DEFBUTTON2 still gives IDOK.
    const size_t index = (r.Flags & MB_DEFBUTTON3) ? 2 : (r.Flags & MB_DEFBUTTON2) ? 1 : 0;
    return index < answers.size() ? answers[index] : answers.front();
}

String DescribeDialog(const TDialogRequest& r) {
    switch (r.Kind) {
        case TDialogKind::Print: {
            String printers;
            for (const String& name : r.Printers) printers += (printers.empty() ? "" : ",") + name;
            return "dialog print caption=" + Quoted(r.Caption) + " printers=" + Quoted(printers) +
                   " copies=" + std::to_string(r.Copies) + " pages=" + std::to_string(r.MaxPage);
        }
        case TDialogKind::OpenFile:
        case TDialogKind::SaveFile:
            return String("dialog ") + (r.Kind == TDialogKind::OpenFile ? "open-file" : "save-file") +
                   " caption=" + Quoted(r.Caption) + " filter=" + Quoted(r.Filter) + " file=" + Quoted(r.FileName);
        default:
            return "dialog message-box caption=" + Quoted(r.Caption) + " text=" + Quoted(r.Text) +
                   " icon=" + IconName(r.Flags) + " buttons=" + ButtonsName(r.Flags);
    }
}

TDialogAnswer RunDialog(const TDialogRequest& request) {
    // The responder comes before the environment setting, so an installed one receives each
    // request whatever DESKLAB_DIALOGS says.
    if (Responder()) return Responder()(request);
    if (DialogsToStderr()) {
        std::fprintf(stderr, "%s\n", DescribeDialog(request).c_str());
        std::fflush(stderr);
        return {DefaultAnswer(request), {}};
    }
    if (request.Kind == TDialogKind::MessageBox) return ShowRealMessageBox(request);
    if (request.Kind == TDialogKind::Print) return ShowRealPrintDialog(request);
    return ShowRealFileDialog(request);
}

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
    TDialogRequest request;
    // A null caption or text counts as empty.
    request.Caption = caption ? caption : "";
    request.Text = text ? text : "";
    request.Flags = type;
    return RunDialog(request).Result;
}

void ShowMessage(const String& text) {
    MessageBoxA(nullptr, text.c_str(), Application ? Application->Title().c_str() : "", MB_OK);
}
