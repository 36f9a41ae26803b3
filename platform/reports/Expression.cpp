/*
 * Turns an expression's text into a function and a field name, then keeps running totals from
 * which the value can be read at any time. All parsing happens in the constructor, so Accumulate
 * and Value only branch on function_. Accumulate is called once for each row, and Reset before a
 * new group of rows; Reset keeps the parsed function and field.
 */
#include "platform/reports/Expression.h"

#include <algorithm>
#include <cctype>

#include "platform/data/Locale.h"
#include "platform/reports/ReportTexts.h"

namespace {

// The casts matter: std::isspace is undefined for negative char values.
String Trimmed(const String& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

String Upper(String text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct FunctionName {
    const char* Name;
    TQRExpression::TFunction Function;
};
const FunctionName kFieldFunctions[] = {
    {"SUM", TQRExpression::TFunction::Sum},
    {"AVERAGE", TQRExpression::TFunction::Average},
    {"MIN", TQRExpression::TFunction::Min},
    {"MAX", TQRExpression::TFunction::Max},
};

// An empty name or one with operators fails here, so "SUM()" and "SUM(A+B)" end in the
// constructor's exception.
bool IsFieldName(const String& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

TQRExpression::TQRExpression(const String& text) {
    const String whole = Trimmed(text);
    if (Upper(whole) == "COUNT") {
        function_ = TFunction::Count;
        return;
    }
    const size_t open = whole.find('(');
    if (open != String::npos && !whole.empty() && whole.back() == ')') {
        const String name = Upper(Trimmed(whole.substr(0, open)));
        // For "Sum( Price )" open is 3 and the size 12, so 7 characters are taken from between the
        // brackets and trimmed to "Price".
        const String field = Trimmed(whole.substr(open + 1, whole.size() - open - 2));
        for (const FunctionName& f : kFieldFunctions)
            if (name == f.Name && IsFieldName(field)) {
                function_ = f.Function;
                field_ = field;
                return;
            }
    }
    throw EQRExprError(Format(ReportTexts().UnknownExpression, text.c_str()));
}

void TQRExpression::Reset() {
    rows_ = values_ = 0;
    sum_ = min_ = max_ = 0;
}

void TQRExpression::Accumulate(const TDataSet& dataSet) {
    ++rows_;
    // COUNT has no field to look up: field_ is empty.
    if (function_ == TFunction::Count) return;
    const TField* field = dataSet.FieldByName(field_);
    if (field->IsNull()) return;
    const double v = field->AsFloat();
    sum_ += v;
    // The first value sets both bounds; compared with the 0 left by Reset, 5 and 8 would give a
    // MIN of 0.
    min_ = values_ == 0 ? v : std::min(min_, v);
    max_ = values_ == 0 ? v : std::max(max_, v);
    ++values_;
}

double TQRExpression::Value() const {
    switch (function_) {
        case TFunction::Count: return static_cast<double>(rows_);
        case TFunction::Sum: return sum_;
        // Without values the average is 0, not a division by zero.
        case TFunction::Average: return values_ ? sum_ / static_cast<double>(values_) : 0;
        case TFunction::Min: return min_;
        case TFunction::Max: return max_;
    }
    return 0;
}

String TQRExpression::Text() const { return FloatToText(Value()); }
