// The console stream's default floating-point form, across the fixed range and
// both ends of it.
#include <gtest/gtest.h>

#include "people/FloatForm.h"

namespace {
struct Case {
    double value;
    const char* shown;
};

// googletest finds this by argument-dependent lookup and shows the expected text for a failing
// case instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.shown; }

class FloatForm : public ::testing::TestWithParam<Case> {};

TEST_P(FloatForm, Matches) { EXPECT_EQ(defaultFloatForm(GetParam().value), GetParam().shown); }

// Fixed form keeps up to six decimals without trailing zeros, so 30.1234567 gives 30.123457. It
// runs from 0.0001 to below 10000000: 9999999.5 stays fixed, while 10000000 and 0.00001 switch to
// an exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatForm,
    ::testing::Values(Case{0.0, "0"}, Case{-0.0, "0"}, Case{30.0, "30"}, Case{30.5, "30.5"},
                      Case{30.25, "30.25"}, Case{30.1234567, "30.123457"},
                      Case{-30.25, "-30.25"}, Case{1234567.0, "1234567"},
                      Case{9999999.5, "9999999.5"}, Case{999999.9999999, "1000000"},
                      Case{10000000.0, "1e+07"}, Case{12345678.0, "1.234568e+07"},
                      Case{1e300, "1e+300"}, Case{0.0001, "0.0001"},
                      Case{0.00012345678, "0.000123"}, Case{0.00001, "1e-05"},
                      Case{0.000012345678, "1.234568e-05"}, Case{-0.00001, "-1e-05"}));
}  // namespace
