// StrToInt reads a decimal 32-bit integer or refuses the text with a conversion error.
#include <gtest/gtest.h>

#include <optional>

#include "platform/system/SysUtils.h"

namespace {
struct IntegerText {
    const char* text;
    std::optional<int> value;  // none: refused
};

TEST(StrToInt, ReadsDecimalIntegersWithin32BitsAndRefusesEverythingElse) {
    // Both limits are read and the numbers one beyond them refused. The lowest is written as
    // -2147483647 - 1 because the minus would apply to 2147483648, which does not fit an int.
    // Braces without a value mean refusal.
    const std::vector<IntegerText> cases = {
        {"0", 0},          {"40000", 40000},       {"-5", -5},          {"+7", 7},
        {"007", 7},        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"-2147483649", {}},   {"99999999999", {}}, {"99999999999999999999999", {}},
        {"", {}},          {"-", {}},              {"abc", {}},         {"1.5", {}},
        {" 5", {}},        {"5 ", {}},             {"1e3", {}},
    };
    for (const IntegerText& c : cases) {
        if (c.value) {
            EXPECT_EQ(StrToInt(c.text), *c.value) << c.text;
        } else {
            // Caught by hand so that the message can be compared. It quotes the text unchanged,
            // blanks included: " 5" gives ' 5'.
            try {
                StrToInt(c.text);
                ADD_FAILURE() << c.text << " was read";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), "'" + String(c.text) + "' не является целым числом");
            }
        }
    }
}
}  // namespace
