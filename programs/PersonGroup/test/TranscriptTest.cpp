// Whole runs of the PersonGroup executable: both listings in order, the
// question between them, and the screen cleared only on a terminal.
#include <gtest/gtest.h>

#include <string>

#include "testing/ProgramRun.h"

namespace {
// Each record follows from its index i in Main: the number is i + 1 and the age 2 * i + 30, so
// Jenny at index 4 has number 5 and age 38.
const std::string marla = "Number: 1\nName:Marla\nSex:female\nAge:30\n";
const std::string bob = "Number: 2\nName:Bob\nSex:male\nAge:32\n";
const std::string dorothy = "Number: 3\nName:Dorothy\nSex:female\nAge:34\n";
const std::string john = "Number: 4\nName:John\nSex:male\nAge:36\n";
const std::string jenny = "Number: 5\nName:Jenny\nSex:female\nAge:38\n";
const std::string everyone = marla + bob + dorothy + john + jenny;
const std::string women = marla + dorothy + jenny;

const std::string askCheck = "Press number to check:\n";
// The range is that of int16_t, the type of the answer in Main.
const std::string notWhole = "Not a whole number from -32768 to 32767; type it again.\n";
const std::string ended = "Input ended before an answer was given; the program stops.\n";

// Blanks the screen and homes the cursor.
const std::string clearScreen = "\x1b[H\x1b[2J";

class PersonGroupRun : public ::testing::TestWithParam<Session> {};

// Output and errors are compared apart, and exactly. Since output is redirected here, a
// screen-clearing sequence in it would fail the test.
TEST_P(PersonGroupRun, WritesExactly) {
    const Session& session = GetParam();
    const Transcript got = runRedirected(programPath("PersonGroup"), session.input);
    EXPECT_EQ(got.out, session.out);
    EXPECT_EQ(got.err, session.err);
    EXPECT_EQ(got.exitCode, session.exitCode);
}

// Main never uses the answer's value, so 0 and -32768 give the same listings. "go on" is refused
// once as a whole line, not once per word. When input ends, the women are not listed and the exit
// code is 2 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, PersonGroupRun,
    ::testing::Values(Session{"EveryoneThenWomen", "0\n", everyone + askCheck + women, "", 1},
                      Session{"AnyNumberGoesOn", "-32768\n", everyone + askCheck + women, "", 1},
                      Session{"NonNumberAskedAgain", "go on\n7\n",
                          everyone + askCheck + askCheck + women, notWhole, 1},
                      Session{"InputEndsAtQuestion", "", everyone + askCheck, ended, 2}),
    [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

// On a terminal the clearing sequence comes twice, before each listing, and not before the
// question.
TEST(PersonGroupOnTerminal, ClearsScreenBeforeEachListing) {
    const Transcript got = runOnTerminal(programPath("PersonGroup"), "0\n");
    EXPECT_EQ(got.out, clearScreen + everyone + askCheck + clearScreen + women);
    EXPECT_EQ(got.exitCode, 1);
}
}  // namespace
