#pragma once
// An edit box that shows and edits one field of its data source's current
// record: the field's edit text, at most as many characters as a text field
// holds. Typing puts the data set into editing; what is typed reaches the
// field before the data set moves, posts or closes, whatever moves it.
#include "platform/dbcontrols/FieldDataLink.h"
#include "platform/forms/Edit.h"

class TDBEdit : public TEdit {
public:
    explicit TDBEdit(TComponent* owner);
    ~TDBEdit() override;
    String ClassName() const override { return "TDBEdit"; }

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
};
