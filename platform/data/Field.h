#pragma once
// A field of a data set: one column of its current record, read and written
// in the field's kind, shown as display text, typed as edit text.
#include "platform/data/DateTime.h"
#include "platform/data/FieldKind.h"
#include "platform/data/Variant.h"
#include "platform/classes/Events.h"
#include "platform/classes/Alignment.h"

class TDataSet;

// The stored form of a typed text for a field of `kind` named `name`: null for
// an empty text, numbers, ISO dates, texts no longer than the field. Throws
// EDatabaseError naming the field when the text does not read as its kind.
Variant ParseFieldText(TFieldKind kind, const String& name, const String& text);

class TField : public TObject {
public:
    TField(TDataSet* dataSet, String name, TFieldKind kind, bool required);
    String ClassName() const override { return "TField"; }

    TDataSet* DataSet() const { return dataSet_; }
    const String& FieldName() const { return name_; }
    const String& DisplayLabel() const { return name_; }
    TFieldType DataType() const { return kind_.Type; }
    TFieldKind Kind() const { return kind_; }
    int Size() const { return kind_.Size; }
    bool Required() const { return required_; }
    // Position among the data set's fields, from 0.
    int Index() const { return index_; }
    bool IsBlob() const { return kind_.Type == ftTypedBinary; }

    // Characters a grid column gives the field unless told otherwise.
    int DisplayWidth() const;
    // Numbers to the right, everything else to the left.
    TAlignment Alignment() const;

    bool IsNull() const { return Stored().IsNull(); }
    // The value as stored: text for strings and dates (ISO), numbers, bytes.
    const Variant& Value() const { return Stored(); }

    String AsString() const;
    // Numbers rounded to the nearest integer; null reads 0; EDatabaseError beyond 32 bits.
    int AsInteger() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    TBytes AsBytes() const;
    // What a grid shows (1 234,56 р.; 17.04.1988) and what is typed to change it (1234,56).
    String DisplayText() const;
    String Text() const;

    // Setters work while the data set edits or inserts; each tells the data
    // set's controls that the field changed. An empty text sets null.
    void SetAsString(const String& text);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void SetAsBytes(const TBytes& bytes);
    void SetText(const String& text);
    void SetValue(const Variant& value);
    void Clear();

    // For the data set: where the field's value lies in a record.
    void Bind(int index, int column) {
        index_ = index;
        column_ = column;
    }
    int Column() const { return column_; }

private:
    const Variant& Stored() const;
    void Store(Variant value);

    TDataSet* dataSet_;
    String name_;
    TFieldKind kind_;
    bool required_;
    int index_ = -1;
    int column_ = -1;
};
