// Field kinds and their texts in the engine's locale: decimal comma,
// dd.mm.yyyy, amounts with grouped thousands and "р.".
#include <gtest/gtest.h>

#include "platform/data/Locale.h"
#include "platform/data/Params.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"

namespace {
// A table row: the column's SQL type and the stored literal, then the field type and size they
// lead to, and what DisplayText() and Text() give. In these cases the two texts differ just for
// money.
struct KindCase {
    const char* declared;
    const char* stored;  // an SQL literal
    TFieldType type;
    int size;
    const char* display;
    const char* edit;
};

TEST(Values, EachKindShowsAndEditsInTheLocale) {
    // 1234567.891 is rounded to two decimals. It is shown with no-break spaces between thousands
    // and the currency sign, but edited as 1234567,89 without either. A null number is an empty
    // text, while a blob tells by the case of its letters whether anything is stored.
    const std::vector<KindCase> cases = {
        {"VARCHAR(20)", "'Novak'", ftString, 20, "Novak", "Novak"},
        {"INTEGER", "-42", ftInteger, 0, "-42", "-42"},
        {"FLOAT", "2500.5", ftFloat, 0, "2500,5", "2500,5"},
        {"FLOAT", "1e20", ftFloat, 0, "1E20", "1E20"},
        {"FLOAT", "0.1", ftFloat, 0, "0,1", "0,1"},
        {"MONEY", "1234567.891", ftCurrency, 0, "1\u00A0234\u00A0567,89 р.", "1234567,89"},
        {"MONEY", "-5", ftCurrency, 0, "-5,00 р.", "-5,00"},
        {"DATE", "'1988-04-07'", ftDate, 0, "07.04.1988", "07.04.1988"},
        {"TIMESTAMP", "'1994-02-02 01:05:03'", ftDateTime, 0, "02.02.1994 01:05:03", "02.02.1994 01:05:03"},
        {"TIMESTAMP", "'1988-12-28'", ftDateTime, 0, "28.12.1988", "28.12.1988"},
        {"BLOB", "x'424D'", ftTypedBinary, 0, "(BLOB)", "(BLOB)"},
        {"BLOB", "NULL", ftTypedBinary, 0, "(blob)", "(blob)"},
        {"FLOAT", "NULL", ftFloat, 0, "", ""},
    };
    for (const KindCase& c : cases) {
        // A new database for every case, since each one creates a table named kinds.
        TestDatabase db;
        db.Exec(String("CREATE TABLE kinds (Value ") + c.declared + "); INSERT INTO kinds VALUES (" + c.stored + ");");
        TTable table(nullptr);
        table.DatabaseName = TestDatabase::kAlias;
        // The table was created as kinds, so the ".db" ending must be dropped on the way to SQL.
        // The field is later found as "value" though its column is declared Value.
        table.TableName = "kinds.db";
        table.Open();
        TField* field = table.FieldByName("value");
        EXPECT_EQ(field->DataType(), c.type) << c.declared;
        EXPECT_EQ(field->Size(), c.size) << c.declared;
        EXPECT_EQ(field->DisplayText(), c.display) << c.declared << " " << c.stored;
        EXPECT_EQ(field->Text(), c.edit) << c.declared << " " << c.stored;
    }
}

TEST(Values, EditTextsReadBackAsTheSameStoredValue) {
    TestDatabase db;
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "customer.db";
    table.Open();
    TField* date = table.FieldByName("LastInvoiceDate");
    const String before = date->Text();
    // The stored value is compared as well as the text: a timestamp whose edit text lost its time
    // would come back as midnight.
    const Variant stored = date->Value();
    table.Edit();
    date->SetText(before);
    EXPECT_EQ(date->Value(), stored);
    date->SetText("5.3.95 7:08");  // short forms are accepted as typed
    // Day 5, month 3 and a two-digit year that becomes 1995. The seconds left out become 00.
    EXPECT_EQ(date->Value().Text(), "1995-03-05 07:08:00");
    table.Cancel();
}

// No number means the text must be refused, which is not the same as reading as zero.
struct ParseCase {
    const char* text;
    std::optional<double> number;
};

TEST(Values, TypedNumbersReadOnlyWhenTheyAreNumbers) {
    // Comma and point both serve as the decimal sign. Outer spaces, no-break spaces between
    // thousands and the currency sign are ignored, but a second comma, a hexadecimal prefix, "inf"
    // or an exponent without digits makes the whole text unreadable.
    const std::vector<ParseCase> cases = {
        {"2500,5", 2500.5},      {"2500.5", 2500.5},   {" -7 ", -7},         {"1\u00A0234,5 р.", 1234.5},
        {"1e3", 1000},           {"", std::nullopt},   {"abc", std::nullopt}, {"1,2,3", std::nullopt},
        {"0x10", std::nullopt},  {"inf", std::nullopt}, {"1e", std::nullopt}, {"--1", std::nullopt},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(TextToFloat(c.text), c.number) << c.text;
}

TEST(Values, TypedDatesReadOnlyWhenTheDayExists) {
    // 2000 is a leap year because 400 divides it. 1900 is not, so the same day is among the
    // refused texts below.
    EXPECT_EQ(TextToDateTime("29.02.2000"), EncodeDate(2000, 2, 29));
    // Two-digit years turn at 50: 49 is read as 2049 and 50 as 1950.
    EXPECT_EQ(TextToDateTime("01.01.49"), EncodeDate(2049, 1, 1));
    EXPECT_EQ(TextToDateTime("01.01.50"), EncodeDate(1950, 1, 1));
    // One reason to refuse per text: a day missing from that year, day 32, month 13, slashes, hour
    // 25, and a year of three digits.
    for (const char* bad : {"29.02.1900", "32.01.2000", "1.13.2000", "01/01/2000", "01.01.2000 25:00", "1.1.200"})
        EXPECT_FALSE(TextToDateTime(bad).has_value()) << bad;
}

TEST(Values, DatesSurviveTheRoundTripOnBothSidesOfTheEpoch) {
    // Day zero is 30 December 1899, so these moments lie a day before it, one second into it,
    // centuries before it and long after it. Times on days before zero are where a sign mistake in
    // the fraction would show.
    for (const TDateParts& p : std::vector<TDateParts>{{1899, 12, 29, 6, 0, 0}, {1899, 12, 30, 0, 0, 1},
                                                       {1600, 2, 29, 23, 59, 59}, {2024, 12, 31, 12, 30, 0}}) {
        const TDateParts back = DecodeDateTime(EncodeDateTime(p));
        EXPECT_EQ(std::tie(back.Year, back.Month, back.Day, back.Hour, back.Minute, back.Second),
                  std::tie(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second));
    }
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0);
    // Val counts days, and 1 January 1900 comes two days after day zero.
    EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2);
}

TEST(Values, AFieldRefusesTextThatDoesNotReadAsItsKind) {
    TestDatabase db;
    TTable table(nullptr);
    table.DatabaseName = TestDatabase::kAlias;
    table.TableName = "employee.db";
    table.Open();
    table.Edit();
    EXPECT_THROW(table.FieldByName("Salary")->SetText("много"), EDatabaseError);
    // Above 2147483647, the largest 32-bit integer.
    EXPECT_THROW(table.FieldByName("EmpNo")->SetText("3000000000"), EDatabaseError);
    EXPECT_THROW(table.FieldByName("HireDate")->SetText("31.02.1990"), EDatabaseError);
    // Sixteen letters for a VARCHAR(15) column.
    EXPECT_THROW(table.FieldByName("FirstName")->SetText(String(16, 'x')), EDatabaseError);
    // A refused text leaves the field as it was, so the first employee's stored values are still
    // there.
    EXPECT_EQ(table.FieldByName("Salary")->AsFloat(), 40000);
    EXPECT_EQ(table.FieldByName("HireDate")->AsString(), "28.12.1988");
    table.FieldByName("FirstName")->SetText("Ёжиковаяшапкаа");  // 14 letters in 28 bytes fit 15 characters
    EXPECT_EQ(table.FieldByName("FirstName")->AsString(), "Ёжиковаяшапкаа");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("FirstName")->AsString(), "Marta");
}
struct IntegerCase {
    const char* stored;           // an SQL literal
    std::optional<int> integer;  // nothing: a conversion error
};

TEST(Values, AsIntegerGivesTheNearestIntegerWithin32BitsAndRefusesTheRest) {
    // Rounding comes before the range check: 2147483646.6 becomes 2147483647 and fits, while
    // 2147483647.6 becomes 2147483648 and is refused. The tie 12.5 goes to the even 12. The lowest
    // value is written as -2147483647 - 1 because 2147483648 is no int literal.
    const std::vector<IntegerCase> cases = {
        {"2147483647", 2147483647},   {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"4294967297", std::nullopt},    {"2147483646.6", 2147483647},
        {"2147483647.6", std::nullopt}, {"-2147483648.4", -2147483647 - 1}, {"3e9", std::nullopt},
        {"-1e300", std::nullopt},      {"12.5", 12},                     {"'77'", 77},
        {"'1e10'", std::nullopt},      {"NULL", 0},
    };
    for (const IntegerCase& c : cases) {
        TestDatabase db;
        // A NUMERIC column lets SQLite keep integers and reals as such, and it turns text that
        // looks like a number, such as '77', into one.
        db.Exec(String("CREATE TABLE wide (Value NUMERIC); INSERT INTO wide VALUES (") + c.stored + ");");
        TTable table(nullptr);
        table.DatabaseName = TestDatabase::kAlias;
        table.TableName = "wide";
        table.Open();
        TField* field = table.FieldByName("Value");
        if (c.integer) EXPECT_EQ(field->AsInteger(), *c.integer) << c.stored;
        else EXPECT_THROW(field->AsInteger(), EDatabaseError) << c.stored;
    }
}

TEST(Values, AParameterReadAsIntegerRefusesWhatDoesNotFit32Bits) {
    TParam param("Population");
    // 4294967297 is 2^32 + 1, so merely cutting it to 32 bits would give 1 instead of an error.
    param.SetValue(Variant(4294967297LL));
    EXPECT_THROW(param.AsInteger(), EDatabaseError);
    param.SetAsFloat(-3e9);
    EXPECT_THROW(param.AsInteger(), EDatabaseError);
    param.SetAsFloat(2147483646.6);
    EXPECT_EQ(param.AsInteger(), 2147483647);
    param.SetAsInteger(-2147483647 - 1);
    EXPECT_EQ(param.AsInteger(), -2147483647 - 1);
    param.SetAsString("many");
    EXPECT_THROW(param.AsInteger(), EDatabaseError);
}
}  // namespace
