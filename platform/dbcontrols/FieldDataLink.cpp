/*
 * Ties a control to one field of the current record. Notices of the data set come in through the
 * overrides and go out through the callbacks, and the field pointer is looked up again on each
 * change of name or activation, null while the set is closed.
 */
#include "platform/dbcontrols/FieldDataLink.h"

void TFieldDataLink::SetFieldName(const String& name) {
    fieldName_ = name;
    FindFieldNow();
    Changed();
}

bool TFieldDataLink::Editing() const {
    const TDataSet* data = DataSet();
    return data && (data->State() == dsEdit || data->State() == dsInsert);
}

bool TFieldDataLink::CanModify() const { return field_ && DataSet()->CanModify(); }

bool TFieldDataLink::Edit() {
    if (!CanModify()) return false;
    if (!Editing()) DataSet()->Edit();
    return Editing();
}

bool TFieldDataLink::Modify() {
    // Set before Edit, so a notice sent while editing starts already finds the mark.
    modified_ = true;
    if (!Edit()) modified_ = false;
    return modified_;
}

void TFieldDataLink::ActiveChanged() {
    modified_ = false;
    FindFieldNow();
    Changed();
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::RecordChanged(TField* field) {
    if (!field || field == field_) Changed();
}

void TFieldDataLink::EditingChanged() {
    // Without this the old mark would count again at the next edit.
    if (!Editing()) modified_ = false;
    if (OnEditingChange) OnEditingChange();
    // Leaving editing by Cancel brings the stored value back.
    if (!Editing()) Changed();
}

void TFieldDataLink::UpdateData() {
    if (field_ && OnUpdateData) OnUpdateData();
}

void TFieldDataLink::FindFieldNow() { field_ = Active() && !fieldName_.empty() ? DataSet()->FindField(fieldName_) : nullptr; }

void TFieldDataLink::Changed() const {
    if (OnDataChange) OnDataChange();
}
