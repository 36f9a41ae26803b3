// Whole runs of the PersonCard executable: typed answers against exactly what
// it writes on standard output and standard error, and its exit code.
#include <gtest/gtest.h>

#include <string>

#include "testing/ProgramRun.h"

namespace {
// The program prints this card and the default one before it asks anything, so each expected
// output below begins with both.
const std::string sample = "Number: 1\nName:Testov T.T.\nSex:male\nAge:30\n";
const std::string defaults = "Number: 0\nName:\nSex:female\nAge:0\n";
const std::string opening = sample + defaults;

const std::string askNumber = "Input number:\n";
const std::string askName = "Input name:\n";
const std::string askSex = "Input sex (0-female,1-male):\n";
const std::string askAge = "Input age:\n";
const std::string askExit = "Press number to exit:\n";

// Complaints are expected on standard error and prompts on standard output, so the two streams are
// compared separately.
const std::string notWhole = "Not a whole number from -32768 to 32767; type it again.\n";
const std::string notNumber = "Not a number; type it again.\n";
const std::string tooLong = "Longer than 79 characters; type it again.\n";
const std::string ended = "Input ended before an answer was given; the program stops.\n";

std::string card(const std::string& number, const std::string& name, const std::string& sex,
                 const std::string& age) {
    return "Number: " + number + "\nName:" + name + "\nSex:" + sex + "\nAge:" + age + "\n";
}

// Each question asked once. A session that repeats the first question puts askNumber before this,
// and one that repeats the last puts askAge after it.
const std::string prompts = askNumber + askName + askSex + askAge;

class PersonCardRun : public ::testing::TestWithParam<Session> {};

TEST_P(PersonCardRun, WritesExactly) {
    const Session& session = GetParam();
    // Starts the real executable for each session with all its input supplied at once, so nothing
    // carries over from one case to the next.
    const Transcript got = runRedirected(programPath("PersonCard"), session.input);
    EXPECT_EQ(got.out, session.out);
    EXPECT_EQ(got.err, session.err);
    EXPECT_EQ(got.exitCode, session.exitCode);
}

// The longest name accepted, the shortest one refused, and one far beyond the limit.
const std::string name79(79, 'm');
const std::string name80(80, 'k');
const std::string name200(200, 'n');

// Answers are read word by word: "1 Ann 1 30" on one line answers four questions, and in "Ivan
// Petrov" the second word lands at the sex prompt and is refused. A refused answer drops the rest
// of its line, so after "x 9" the 9 is not taken and 6 becomes the number. A whole number other
// than 0 or 1 at the sex prompt repeats the question without a complaint: 2, -1, 7 and 1 make four
// prompts. The exit code is 1 after a full run and 2 when input ends early.
INSTANTIATE_TEST_SUITE_P(
    Answers, PersonCardRun,
    ::testing::Values(
        Session{"Woman", "3\nOlga\n0\n25\n0\n",
            opening + prompts + card("3", "Olga", "female", "25") + askExit, "", 1},
        Session{"Man", "-32768\nOleg\n1\n60\n9\n",
            opening + prompts + card("-32768", "Oleg", "male", "60") + askExit, "", 1},
        Session{"SexAskedUntilZeroOrOne", "7\nAnn\n2\n-1\n7\n1\n40\n5\n",
            opening + askNumber + askName + askSex + askSex + askSex + askSex + askAge +
                card("7", "Ann", "male", "40") + askExit,
            "", 1},
        Session{"SecondWordOfNameReadAtSexPrompt", "4\nIvan Petrov\n0\n33\n0\n",
            opening + askNumber + askName + askSex + askSex + askAge +
                card("4", "Ivan", "female", "33") + askExit,
            notWhole, 1},
        Session{"NonNumberAtNumberPromptDiscardsItsLine", "x 9\n6\nEve\n0\n20\n1\n",
            opening + askNumber + prompts + card("6", "Eve", "female", "20") + askExit, notWhole,
            1},
        Session{"NumberBeyondSixteenBitsAskedAgain", "40000\n-1\nEve\n0\n20\n1\n",
            opening + askNumber + prompts + card("-1", "Eve", "female", "20") + askExit, notWhole,
            1},
        Session{"NonNumberAtSexPrompt", "8\nRoy\nmale\n1\n50\n1\n",
            opening + askNumber + askName + askSex + askSex + askAge +
                card("8", "Roy", "male", "50") + askExit,
            notWhole, 1},
        Session{"NonNumberAtAgePrompt", "8\nRoy\n1\nold\n50\n1\n",
            opening + prompts + askAge + card("8", "Roy", "male", "50") + askExit, notNumber, 1},
        Session{"NonNumberAtExitPrompt", "8\nRoy\n1\n50\nbye\n1\n",
            opening + prompts + card("8", "Roy", "male", "50") + askExit + askExit, notWhole, 1},
        Session{"NameOf200CharactersRefused", "2\n" + name200 + "\nZoe\n0\n19\n0\n",
            opening + askNumber + askName + askName + askSex + askAge +
                card("2", "Zoe", "female", "19") + askExit,
            tooLong, 1},
        Session{"NameOf80CharactersRefused", "2\n" + name80 + "\nZoe\n0\n19\n0\n",
            opening + askNumber + askName + askName + askSex + askAge +
                card("2", "Zoe", "female", "19") + askExit,
            tooLong, 1},
        Session{"NameOf79CharactersKept", "2\n" + name79 + "\n0\n19\n0\n",
            opening + prompts + card("2", name79, "female", "19") + askExit, "", 1},
        Session{"InputEndsAtFirstQuestion", "", opening + askNumber, ended, 2},
        Session{"InputEndsWhileSexPromptRepeats", "1\nAnn\nx\n",
            opening + askNumber + askName + askSex + askSex, notWhole + ended, 2},
        Session{"InputEndsWhileNumberAskedAgain", "abc", opening + askNumber + askNumber,
            notWhole + ended, 2},
        Session{"InputEndsBeforeExitNumber", "1 Ann 1 30\n",
            opening + prompts + card("1", "Ann", "male", "30") + askExit, ended, 2}),
    [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

// An age as typed at the prompt and the text the card must show for it.
struct Age {
    const char* typed;
    const char* shown;
};

// Names a failing case by what was typed, since googletest would otherwise print the two pointers
// as bytes.
void PrintTo(const Age& age, std::ostream* os) { *os << age.typed; }

class PersonCardAge : public ::testing::TestWithParam<Age> {};

TEST_P(PersonCardAge, PrintedInDefaultForm) {
    const Age& age = GetParam();
    const Transcript got =
        runRedirected(programPath("PersonCard"), std::string("5\nAda\n0\n") + age.typed + "\n0\n");
    EXPECT_EQ(got.out, opening + prompts + card("5", "Ada", "female", age.shown) + askExit);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.exitCode, 1);
}

// These ages pass through the whole program, from typed text to printed card: 30.1234567 is
// rounded to six decimals, 1234567 keeps its digits and 10000000 turns into 1e+07.
INSTANTIATE_TEST_SUITE_P(Typed, PersonCardAge,
                         ::testing::Values(Age{"0", "0"}, Age{"30", "30"}, Age{"30.25", "30.25"},
                                           Age{"30.1234567", "30.123457"},
                                           Age{"1234567", "1234567"}, Age{"10000000", "1e+07"}));
}  // namespace
