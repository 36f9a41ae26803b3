/*
 * Keeps a memo's text and a data field in step. Link notices copy the field's text into the
 * editor; typing asks the link for a change, and the text is stored only when the link requests
 * it. Typed text not yet stored blocks the copying.
 */
#include "platform/dbcontrols/DBMemo.h"

#include <QPlainTextEdit>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"

TDBMemo::TDBMemo(TComponent* owner) : TMemo(owner) {
    auto* editor = static_cast<QPlainTextEdit*>(FormsNative::Handle(*this));
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnEditingChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { StoreTyped(); };
    // showing_ keeps text set by ShowField from counting as typing.
    QObject::connect(editor, &QPlainTextEdit::textChanged, [this] {
        if (!showing_) Application->Dispatch([this] { Typed(); });
    });
    ShowField();
}

TDBMemo::~TDBMemo() { link_.SetDataSource(nullptr); }

void TDBMemo::ShowField() {
    if (link_.Modified()) return;  // what is typed stays until it is stored or given up
    TField* field = link_.Field();
    SetReadOnly(!link_.CanModify());
    const String text = field ? field->AsString() : String();
    if (Text() == text) return;
    showing_ = true;
    SetText(text);
    showing_ = false;
}

void TDBMemo::Typed() {
    // A refused change puts the field's text back over the typed character.
    if (!link_.Modify()) ShowField();
}

void TDBMemo::StoreTyped() {
    // Text typed and then restored, "ab" to "abc" to "ab", writes nothing.
    if (link_.Modified() && link_.Field()->AsString() != Text()) link_.Field()->SetAsString(Text());
}
