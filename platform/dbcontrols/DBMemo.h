#pragma once
// A memo that shows and edits one text field of its data source's current
// record, its lines wrapped at the memo's width and no scroll bars. Typing
// puts the data set into editing; what is typed reaches the field before the
// data set moves, posts or closes.
#include "platform/dbcontrols/FieldDataLink.h"
#include "platform/forms/Memo.h"

class TDBMemo : public TMemo {
public:
    explicit TDBMemo(TComponent* owner);
    ~TDBMemo() override;
    String ClassName() const override { return "TDBMemo"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    String DataField() const { return link_.FieldName(); }
    void SetDataField(const String& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

private:
    void ShowField();
    void Typed();
    void StoreTyped();

    TFieldDataLink link_;
    bool showing_ = false;  // set while the memo takes the field's text
};
