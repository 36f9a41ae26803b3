#pragma once
// Named parameters of a statement (":CustNo"), set before it runs.
#include <memory>
#include <vector>

#include "platform/data/DateTime.h"
#include "platform/data/FieldKind.h"
#include "platform/data/Variant.h"

class TParam {
public:
    explicit TParam(String name) : name_(std::move(name)) {}
    const String& Name() const { return name_; }
    TFieldType DataType = ftUnknown;

    void SetAsInteger(int value) { Set(ftInteger, Variant(value)); }
    void SetAsFloat(double value) { Set(ftFloat, Variant(value)); }
    void SetAsString(const String& value) { Set(ftString, Variant(value)); }
    void SetAsDateTime(TDateTime value) { Set(ftDateTime, Variant(DateTimeToIso(value))); }
    void SetValue(const Variant& value) { Set(DataType, value); }
    void Clear() { Set(DataType, Variant()); }

    const Variant& Value() const { return value_; }
    // Numbers rounded to the nearest integer; null reads 0; EDatabaseError for
    // anything else and beyond 32 bits.
    int AsInteger() const;
    // Given a value (null included) since the statement was set.
    bool Bound() const { return bound_; }

private:
    void Set(TFieldType type, Variant value) {
        DataType = type;
        value_ = std::move(value);
        bound_ = true;
    }
    String name_;
    Variant value_;
    bool bound_ = false;
};

class TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    // Matched without regard to case.
    TParam* FindParam(const String& name) const;
    TParam* ParamByName(const String& name) const;  // EDatabaseError when there is none
    // The parameters become `names`; those already there keep their values.
    void Rebuild(const std::vector<String>& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};
