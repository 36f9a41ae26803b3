/*
 * Builds a dialog request from the public fields, runs it through RunDialog and writes the choice
 * back on IDOK; any other result leaves the fields as they were. Saving repeats this in a loop
 * while the user declines to replace an existing file.
 */
#include "platform/forms/FileDialogs.h"

#include <filesystem>

namespace {

const char* const kReplaceCaption = "Сохранение";
const char* const kReplaceText = "Файл \"%s\" уже существует.\nЗаменить его?";

// Each option becomes the bit at its place in TOpenOption: ofHideReadOnly and ofEnableSizing give
// 2 + 16 = 18.
unsigned OptionBits(const TOpenOptions& options) {
    unsigned bits = 0;
    for (TOpenOption o : options) bits |= 1u << o;
    return bits;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

TDialogRequest TOpenDialog::Request(TDialogKind kind) const {
    TDialogRequest r;
    r.Kind = kind;
    r.Caption = Title;
    r.Filter = Filter;
    r.FilterIndex = FilterIndex;
    r.DefaultExt = DefaultExt;
    r.InitialDir = InitialDir;
    r.FileName = FileName;
    r.Options = OptionBits(Options);
    return r;
}

// With "txt" as the default, "notes" becomes "notes.txt", while "notes.md" stays.
String TOpenDialog::WithDefaultExt(const String& name) const {
    if (DefaultExt.empty() || std::filesystem::path(name).has_extension()) return name;
    return name + "." + DefaultExt;
}

void TOpenDialog::Accept(const TDialogAnswer& answer) {
    FileName = WithDefaultExt(answer.FileName);
    // An index of 0 or less keeps the filter set before.
    if (answer.FilterIndex > 0) FilterIndex = answer.FilterIndex;
}

bool TOpenDialog::Execute() {
    const TDialogAnswer answer = RunDialog(Request(TDialogKind::OpenFile));
    if (answer.Result != IDOK) return false;
    Accept(answer);
    return true;
}

TSaveDialog::TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

bool TSaveDialog::Execute() {
    TDialogRequest request = Request(TDialogKind::SaveFile);
    for (;;) {
        const TDialogAnswer answer = RunDialog(request);
        if (answer.Result != IDOK) return false;
        const String name = WithDefaultExt(answer.FileName);
        // With an error code, exists() answers false on a failed check instead of throwing, so no
        // question is asked.
        std::error_code ignored;
        if (Options.count(ofOverwritePrompt) && std::filesystem::exists(name, ignored)) {
            const String text = Format(kReplaceText, name.c_str());
            const char* caption = Title.empty() ? kReplaceCaption : Title.c_str();
            if (MessageBoxA(nullptr, text.c_str(), caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
                request.FileName = name;  // asked again, the name still offered
                continue;
            }
        }
        Accept(answer);
        return true;
    }
}
