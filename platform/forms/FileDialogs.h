#pragma once
// The dialogs that ask for a file to open or a name to save under. They run
// through the dialog seam (Dialogs.h), so tests answer them like message boxes.
#include <set>

#include "platform/classes/Component.h"
#include "platform/forms/Dialogs.h"

enum TOpenOption { ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing };
using TOpenOptions = std::set<TOpenOption>;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);
    String ClassName() const override { return "TOpenDialog"; }

    // Pairs of description and masks, every part after a "|": "Text|*.txt|All|*.*".
    String Filter;
    // The filter shown, counted from 1; the user's choice once the dialog closes.
    int FilterIndex = 1;
    // Added, after a full stop, to a chosen name that has no extension.
    String DefaultExt;
    // The name offered at the start; the chosen file's path afterwards.
    String FileName;
    String InitialDir;
    // The dialog's caption; empty for the platform's own.
    String Title;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};

    // Shows the dialog; true when the user chose a file, whose path is then FileName.
    virtual bool Execute();

protected:
    TDialogRequest Request(TDialogKind kind) const;
    // Takes an answer of the seam: FileName and FilterIndex follow the choice.
    void Accept(const TDialogAnswer& answer);
    String WithDefaultExt(const String& name) const;
};

// With ofOverwritePrompt, choosing a file that exists asks whether to replace
// it; answering no opens the dialog again.
class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner);
    String ClassName() const override { return "TSaveDialog"; }
    bool Execute() override;
};
