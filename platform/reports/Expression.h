#pragma once
// The aggregate expressions a report prints: COUNT (the rows printed) and
// SUM, AVERAGE, MIN and MAX of a field over those rows. Names are read without
// regard to case, blanks may stand around the parts. Null values count as
// rows for COUNT and are left out of the others.
#include "platform/data/DataSet.h"

class EQRExprError : public Exception {
public:
    using Exception::Exception;
};

class TQRExpression {
public:
    enum class TFunction { Count, Sum, Average, Min, Max };

    // Throws EQRExprError naming the text when it is not one of the forms above.
    explicit TQRExpression(const String& text);

    TFunction Function() const { return function_; }
    const String& FieldName() const { return field_; }

    void Reset();
    // Takes in the current row of the data set.
    void Accumulate(const TDataSet& dataSet);
    double Value() const;
    // The value in the engine's number-to-text form (the data engine's locale: 41 250,5 is "41250,5").
    String Text() const;

private:
    TFunction function_ = TFunction::Count;
    String field_;
    long long rows_ = 0;
    long long values_ = 0;
    double sum_ = 0;
    double min_ = 0;
    double max_ = 0;
};
