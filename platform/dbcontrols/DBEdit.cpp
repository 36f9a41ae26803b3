/*
 * Ties a text box to a field through link_, whose callbacks bring the field's text in or carry the
 * typed text out. Qt emits textEdited for the user's edits but not for setText, so showing a field
 * does not count as typing.
 */
#include "platform/dbcontrols/DBEdit.h"

#include <QLineEdit>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"

TDBEdit::TDBEdit(TComponent* owner) : TEdit(owner) {
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnEditingChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { StoreTyped(); };
    QObject::connect(static_cast<QLineEdit*>(FormsNative::Handle(*this)), &QLineEdit::textEdited,
                     [this] { Application->Dispatch([this] { Typed(); }); });
    ShowField();
}

// Detached while the box still exists, since the link's callbacks use it.
TDBEdit::~TDBEdit() { link_.SetDataSource(nullptr); }

void TDBEdit::ShowField() {
    if (link_.Modified()) return;  // what is typed stays until it is stored or given up
    TField* field = link_.Field();
    SetMaxLength(field && field->DataType() == ftString ? field->Size() : 0);
    SetReadOnly(!link_.CanModify());
    const String text = field ? field->Text() : String();
    if (Text() != text) SetText(text);
}

void TDBEdit::Typed() {
    // When editing is refused, the field's own text replaces what was typed.
    if (!link_.Modify()) ShowField();
}

void TDBEdit::StoreTyped() {
    if (link_.Modified() && link_.Field()->Text() != Text()) link_.Field()->SetText(Text());
}
