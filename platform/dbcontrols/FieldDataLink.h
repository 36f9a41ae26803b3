#pragma once
// The data link of a control that shows one field of the current record
// (edit, memo, image). It finds the field by name whenever the data set opens
// and tells its control when the record it shows changes, when editing
// begins or ends, and when the data set wants what is typed but not stored.
// It also keeps the mark of a text typed but not stored yet, which the
// control shows in place of the field's value until editing ends.
#include <functional>

#include "platform/data/DataSet.h"

class TFieldDataLink : public TDataLink {
public:
    String FieldName() const { return fieldName_; }
    void SetFieldName(const String& name);
    // The field, while the data set is open and has it.
    TField* Field() const { return field_; }
    bool Editing() const;
    // Puts the data set into editing, if it can be; false when it cannot.
    bool Edit();
    // The field can take what the user types.
    bool CanModify() const;
    // The user typed into the control: marks its text as differing from the
    // field's and puts the data set into editing. False, marking nothing,
    // when the field cannot take it.
    bool Modify();
    // A typed text waits to be stored; the mark goes when editing ends.
    bool Modified() const { return modified_ && Editing(); }

    std::function<void()> OnDataChange;    // show the field's value afresh
    std::function<void()> OnEditingChange;  // editing began or ended
    std::function<void()> OnUpdateData;    // store what is typed into the field

    void ActiveChanged() override;
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled(int) override { Changed(); }
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void FindFieldNow();
    void Changed() const;
    String fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};
