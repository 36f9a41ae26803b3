/*
 * Converts between a field's stored value and the forms a program or a user works with. Getters
 * read the current record through Stored and convert what they find by the value's own kind, since
 * a column may hold something other than its declared type. Setters convert to the stored form of
 * the field's kind and end in Store, which hands the value to the data set. Typed text goes
 * through ParseFieldText, which needs no field object, so others can apply the same rules. Null
 * reads as zero or empty, and an empty text is stored as null.
 */
#include "platform/data/Field.h"

#include <cmath>

#include "platform/data/DBError.h"
#include "platform/data/DataSet.h"
#include "platform/data/Int32.h"
#include "platform/data/Locale.h"

namespace {
const char* kNotNumber = "'%s' не является числом (поле %s)";
const char* kNotInteger = "'%s' не является целым числом (поле %s)";
const char* kOutOfRange = "Значение %s не умещается в целое число (поле %s)";
const char* kNotDate = "'%s' не является датой (поле %s)";
const char* kTooLong = "Значение длиннее %d символов (поле %s)";
const char* kNotText = "Поле %s не хранит текст";
const char* kNotBinary = "Поле %s не хранит двоичные данные";
const char* kBlobText = "(BLOB)";
const char* kEmptyBlobText = "(blob)";

// Counts the bytes that begin a UTF-8 character, so a length limit means letters: a Cyrillic word
// of 6 letters takes 12 bytes but counts as 6.
size_t CharacterCount(const String& s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A stored value as a number, whatever the column holds.
std::optional<double> NumberOf(const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Integer:
        case Variant::Kind::Float: return v.Float();
        // Text that does not read as a number gives nothing, as null and bytes do; the callers
        // decide whether that is an error or the text is shown as it is.
        case Variant::Kind::Text: return TextToFloat(v.Text());
        default: return std::nullopt;
    }
}

bool IsDateKind(TFieldType t) { return t == ftDate || t == ftDateTime; }
}  // namespace

TField::TField(TDataSet* dataSet, String name, TFieldKind kind, bool required)
    : dataSet_(dataSet), name_(std::move(name)), kind_(kind), required_(required) {}

// The column is -1 until the data set has called Bind, so a field can be read only after that.
const Variant& TField::Stored() const { return dataSet_->RecordValue(column_); }

int TField::DisplayWidth() const {
    switch (kind_.Type) {
        case ftString: return kind_.Size;
        case ftDateTime: return 18;
        default: return 10;
    }
}

TAlignment TField::Alignment() const {
    switch (kind_.Type) {
        case ftInteger:
        case ftFloat:
        case ftCurrency: return taRightJustify;
        default: return taLeftJustify;
    }
}

String TField::AsString() const {
    const Variant& v = Stored();
    if (kind_.Type == ftString && v.kind() == Variant::Kind::Text) return v.Text();
    return Text();
}

int TField::AsInteger() const {
    const Variant& v = Stored();
    if (v.IsNull()) return 0;
    // A stored integer is checked for range directly, without a detour through floating point.
    // Other values are rounded: a stored 2.6 reads as 3.
    if (v.kind() == Variant::Kind::Integer) {
        if (const auto i = ExactInt32(v.Int())) return *i;
        throw EDatabaseError(Format(kOutOfRange, IntToStr(v.Int()).c_str(), name_.c_str()));
    }
    const auto n = NumberOf(v);
    if (!n) throw EDatabaseError(Format(kNotInteger, v.kind() == Variant::Kind::Text ? v.Text().c_str() : "",
                                        name_.c_str()));
    if (const auto i = NearestInt32(*n)) return *i;
    throw EDatabaseError(Format(kOutOfRange, FloatToText(*n).c_str(), name_.c_str()));
}

double TField::AsFloat() const {
    const Variant& v = Stored();
    if (v.IsNull()) return 0;
    const auto n = NumberOf(v);
    if (!n) throw EDatabaseError(Format(kNotNumber, v.kind() == Variant::Kind::Text ? v.Text().c_str() : "",
                                        name_.c_str()));
    return *n;
}

TDateTime TField::AsDateTime() const {
    const Variant& v = Stored();
    // Null gives day 0, which is 30.12.1899; a caller that must tell the two apart asks IsNull
    // first.
    if (v.IsNull()) return {};
    // Dates are expected as ISO text only. A number in a date column is an error here, even though
    // TDateTime itself is a count of days.
    if (v.kind() == Variant::Kind::Text)
        if (auto d = IsoToDateTime(v.Text())) return *d;
    throw EDatabaseError(Format(kNotDate, v.kind() == Variant::Kind::Text ? v.Text().c_str() : "", name_.c_str()));
}

TBytes TField::AsBytes() const {
    const Variant& v = Stored();
    if (v.kind() == Variant::Kind::Bytes) return v.Bytes();
    // Text in a binary column comes back as its bytes without conversion; a number is refused.
    if (v.kind() == Variant::Kind::Text) return TBytes(v.Text().begin(), v.Text().end());
    if (v.IsNull()) return {};
    throw EDatabaseError(Format(kNotBinary, name_.c_str()));
}

String TField::DisplayText() const {
    const Variant& v = Stored();
    // The case of the letters tells an empty object from a filled one: (blob) for null, (BLOB)
    // otherwise.
    if (kind_.Type == ftTypedBinary) return v.IsNull() ? kEmptyBlobText : kBlobText;
    if (v.IsNull()) return {};
    if (kind_.Type == ftCurrency)
        if (auto n = NumberOf(v)) return CurrencyToText(*n);
    return Text();
}

String TField::Text() const {
    const Variant& v = Stored();
    // This must come before the null test, or an empty object would show as nothing. DisplayText
    // answers for this type without calling Text, so the two do not call each other endlessly.
    if (kind_.Type == ftTypedBinary) return DisplayText();
    if (v.IsNull()) return {};
    // A value that fits the field's kind returns from this switch; one that does not breaks out to
    // the second switch. An integer field holding the text abc shows abc, and no error is thrown,
    // so a grid can still draw the row.
    switch (kind_.Type) {
        case ftInteger:
            if (v.kind() == Variant::Kind::Integer) return IntToStr(v.Int());
            break;
        case ftFloat:
            if (auto n = NumberOf(v)) return FloatToText(*n);
            break;
        case ftCurrency:
            if (auto n = NumberOf(v)) return CurrencyToEditText(*n);
            break;
        case ftDate:
        case ftDateTime:
            if (v.kind() == Variant::Kind::Text)
                if (auto d = IsoToDateTime(v.Text())) return kind_.Type == ftDate ? DateToText(*d) : DateTimeToText(*d);
            break;
        default: break;
    }
    // Whatever else a column holds is shown as it is.
    switch (v.kind()) {
        case Variant::Kind::Integer: return IntToStr(v.Int());
        case Variant::Kind::Float: return FloatToText(v.Float());
        case Variant::Kind::Text: return v.Text();
        default: return kBlobText;
    }
}

Variant ParseFieldText(TFieldKind kind, const String& name, const String& text) {
    // Tested before the kind, so an empty text means null for strings as well and never reaches
    // the number or date readers.
    if (text.empty()) return {};
    switch (kind.Type) {
        case ftInteger: {
            const auto n = TextToInteger(text);
            // The text may read as a number and still be refused: 3000000000 does not fit into 32
            // bits.
            if (!n || !ExactInt32(*n)) throw EDatabaseError(Format(kNotInteger, text.c_str(), name.c_str()));
            return Variant(*n);
        }
        case ftFloat:
        case ftCurrency: {
            const auto n = TextToFloat(text);
            if (!n) throw EDatabaseError(Format(kNotNumber, text.c_str(), name.c_str()));
            return Variant(*n);
        }
        case ftDate:
        case ftDateTime: {
            const auto d = TextToDateTime(text);
            if (!d) throw EDatabaseError(Format(kNotDate, text.c_str(), name.c_str()));
            // The typed date is read in the locale's form but stored as ISO text, the form
            // AsDateTime and Text expect. A date field loses the time of day here.
            return Variant(kind.Type == ftDate ? DateToIso(*d) : DateTimeToIso(*d));
        }
        case ftTypedBinary: return Variant(TBytes(text.begin(), text.end()));
        default:
            // A size of 0 means no limit, which is also what a field of unknown kind has.
            if (kind.Size > 0 && CharacterCount(text) > static_cast<size_t>(kind.Size))
                throw EDatabaseError(Format(kTooLong, kind.Size, name.c_str()));
            return Variant(text);
    }
}

void TField::Store(Variant value) { dataSet_->SetFieldValue(this, std::move(value)); }

void TField::SetText(const String& text) { Store(ParseFieldText(kind_, name_, text)); }
void TField::SetAsString(const String& text) { SetText(text); }

void TField::SetAsInteger(int value) {
    // Going through the text lets the field's own rules decide: the length limit for a string, the
    // date reader for a date.
    if (kind_.Type == ftString || IsDateKind(kind_.Type)) return SetText(IntToStr(value));
    if (kind_.Type == ftTypedBinary) throw EDatabaseError(Format(kNotText, name_.c_str()));
    // Float and currency fields get a floating-point value, not an integer one.
    Store(kind_.Type == ftInteger ? Variant(value) : Variant(static_cast<double>(value)));
}

void TField::SetAsFloat(double value) {
    if (kind_.Type == ftString) return SetText(FloatToText(value));
    if (kind_.Type == ftInteger) {
        // Rounds before storing, so 2.6 goes in as 3; a value that gives no 32-bit integer is
        // refused.
        const auto i = NearestInt32(value);
        if (!i) throw EDatabaseError(Format(kNotInteger, FloatToText(value).c_str(), name_.c_str()));
        return Store(Variant(*i));
    }
    if (kind_.Type != ftFloat && kind_.Type != ftCurrency)
        throw EDatabaseError(Format(kNotNumber, FloatToText(value).c_str(), name_.c_str()));
    Store(Variant(value));
}

void TField::SetAsDateTime(TDateTime value) {
    if (kind_.Type == ftDate) return Store(Variant(DateToIso(value)));
    if (kind_.Type == ftDateTime) return Store(Variant(DateTimeToIso(value)));
    // A string field gets the date as the locale writes it, not as ISO, and the text must fit the
    // field's size.
    if (kind_.Type == ftString) return SetText(DateTimeToText(value));
    throw EDatabaseError(Format(kNotDate, DateTimeToText(value).c_str(), name_.c_str()));
}

void TField::SetAsBytes(const TBytes& bytes) {
    if (kind_.Type != ftTypedBinary) throw EDatabaseError(Format(kNotBinary, name_.c_str()));
    // No bytes are stored as null, in line with empty texts, so the field then shows (blob).
    Store(bytes.empty() ? Variant() : Variant(bytes));
}

void TField::SetValue(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::Null: return Clear();
        case Variant::Kind::Integer:
            // A number field takes the integer value as it is. A float field may therefore hold an
            // integer, which NumberOf reads as well.
            if (kind_.Type == ftInteger || kind_.Type == ftFloat || kind_.Type == ftCurrency) return Store(value);
            return SetText(IntToStr(value.Int()));
        case Variant::Kind::Float: return SetAsFloat(value.Float());
        case Variant::Kind::Text:
            // Stored texts (ISO dates) go in as they are; typed ones through the locale.
            if (IsDateKind(kind_.Type))
                if (auto d = IsoToDateTime(value.Text()))
                    return Store(Variant(kind_.Type == ftDate ? DateToIso(*d) : DateTimeToIso(*d)));
            return SetText(value.Text());
        case Variant::Kind::Bytes: return SetAsBytes(value.Bytes());
    }
}

void TField::Clear() { Store(Variant()); }
