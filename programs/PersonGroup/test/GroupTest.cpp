// The group in code: default persons, checked indexes, stored copies, and the
// assertion messages that stop the program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GROUP.h"

namespace {
// What a default person prints: number 0, no name, female and age 0. Nothing follows the colon of
// an empty name, not even a space.
const std::string nobody = "Number: 0\nName:\nSex:female\nAge:0\n";

// Print takes any output stream, so a string stream captures exactly what the program would write
// to the console.
std::string printed(const Group& group) {
    std::ostringstream out;
    group.Print(out);
    return out.str();
}

std::string printed(const Person& person) {
    std::ostringstream out;
    person.Print(out);
    return out.str();
}

const unsigned char ann[] = "Ann";
const unsigned char maxName[] = "Max";

TEST(Group, OfOneHoldsOneDefaultPerson) {
    const Group group(1);
    EXPECT_EQ(group.Size(), 1);
    EXPECT_EQ(printed(group), nobody);
}

TEST(Group, PrintsDefaultPersonsBeforeAnyPut) {
    EXPECT_EQ(printed(Group(3)), nobody + nobody + nobody);
}

// Indexes 0 and 4 are the ends of the valid range for five persons. The three persons between them
// must still print as defaults, so a put changes its own place and no other.
TEST(Group, FirstAndLastIndexesAccepted) {
    Group group(5);
    group.PutPerson(0, Person(1, ann, 0, 20.0f));
    group.PutPerson(4, Person(2, maxName, 1, 21.0f));
    const std::string first = "Number: 1\nName:Ann\nSex:female\nAge:20\n";
    const std::string last = "Number: 2\nName:Max\nSex:male\nAge:21\n";
    EXPECT_EQ(printed(group), first + nobody + nobody + nobody + last);
    EXPECT_EQ(printed(group.GetPerson(0)), first);
    EXPECT_EQ(printed(group.GetPerson(4)), last);
}

// The local person is overwritten after the put; if the group kept a reference to it, index 1
// would print number 9.
TEST(Group, StoresACopyOfThePerson) {
    Group group(2);
    Person local = Person(1, ann, 0, 20.0f);
    group.PutPerson(1, local);
    local = Person(9, maxName, 1, 99.0f);
    EXPECT_EQ(printed(group.GetPerson(1)), "Number: 1\nName:Ann\nSex:female\nAge:20\n");
}

// GetPerson returns a reference, so assigning to its result changes the group itself.
TEST(Group, GetPersonReachesTheStoredElement) {
    Group group(2);
    group.GetPerson(0) = Person(3, maxName, 1, 40.0f);
    EXPECT_EQ(printed(group), "Number: 3\nName:Max\nSex:male\nAge:40\n" + nobody);
}

// The third person has sex code 7: CheckPerson must accept 0 alone, not everything that differs
// from 1.
TEST(Group, CheckPersonIsTrueForWomenOnly) {
    Group group(3);
    group.PutPerson(0, Person(1, ann, 0, 20.0f));
    group.PutPerson(1, Person(2, maxName, 1, 21.0f));
    group.PutPerson(2, Person(3, maxName, 7, 22.0f));
    EXPECT_TRUE(group.CheckPerson(0));
    EXPECT_FALSE(group.CheckPerson(1));
    EXPECT_FALSE(group.CheckPerson(2));
}

// Builds the whole expected error text. The first line ends in a bare newline and the second in
// carriage return and newline; the match is exact, so both endings and the line number count.
std::string failure(const char* condition, int line) {
    return std::string("Assertion failed: ") + condition + ", file GROUP, line " +
           std::to_string(line) + "\nAbnormal program termination\r\n";
}

// One call that must stop the program. The name becomes part of the test's name, so it may hold
// letters and digits but no spaces.
struct Misuse {
    const char* name;
    std::function<void()> act;
    std::string message;
};

void PrintTo(const Misuse& misuse, std::ostream* os) { *os << misuse.name; }

class GroupDeathTest : public ::testing::TestWithParam<Misuse> {};

// The call runs in a child process, which must exit with code 3. A call that returned normally
// would fail the test.
TEST_P(GroupDeathTest, StopsWithMessage) {
    EXPECT_EXIT(GetParam().act(), ::testing::ExitedWithCode(3), ::testing::Eq(GetParam().message));
}

// For five persons, -1 and 5 are the nearest indexes outside 0 to 4, so an off-by-one in either
// half of the condition shows.
INSTANTIATE_TEST_SUITE_P(
    Assertions, GroupDeathTest,
    ::testing::Values(
        Misuse{"GroupOfZero", [] { Group group(0); }, failure("n>0", 11)},
        Misuse{"GroupOfMinusOne", [] { Group group(-1); }, failure("n>0", 11)},
        Misuse{"PutPersonAtFive", [] { Group(5).PutPerson(5, Person()); },
               failure("i>=0 && i<size", 31)},
        Misuse{"PutPersonAtMinusOne", [] { Group(5).PutPerson(-1, Person()); },
               failure("i>=0 && i<size", 31)},
        Misuse{"GetPersonAtMinusOne", [] { Group(5).GetPerson(-1); },
               failure("i>=0 && i<size", 37)},
        Misuse{"GetPersonAtFive", [] { Group(5).GetPerson(5); }, failure("i>=0 && i<size", 37)}),
    [](const ::testing::TestParamInfo<Misuse>& info) { return std::string(info.param.name); });

// Writes on standard error when destroyed, so a run destructor shows.
struct Witness {
    ~Witness() { std::fputs("destroyed\n", stderr); }
};

// A normal exit would destroy the static witness, and unwinding the stack would destroy the local
// one. Either would add "destroyed" to standard error and break the exact match.
TEST(GroupDeathTest, StopsWithoutRunningDestructors) {
    EXPECT_EXIT(
        {
            static Witness kept;
            Witness local;
            Group(5).GetPerson(5);
        },
        ::testing::ExitedWithCode(3), ::testing::Eq(failure("i>=0 && i<size", 37)));
}

#if !defined(__SANITIZE_ADDRESS__)
// Address space now in use, from /proc/self/statm (pages).
rlim_t addressSpaceInUse() {
    // The first number in statm is the total program size in pages, hence the multiplication by
    // the page size.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Leaves the process no room for 32767 persons (about 3 MB), then asks for them.
void groupWithoutRoom() {
    // One MiB above present use is less than the array needs. The lowered limit stays in the death
    // test's child process, so other tests keep their memory.
    const rlim_t limit = addressSpaceInUse() + (1u << 20);
    const rlimit room{limit, limit};
    setrlimit(RLIMIT_AS, &room);
    Group group(32767);
}
#endif

TEST(GroupDeathTest, ArrayThatCannotBeHadStops) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves the address space itself";
#else
    EXPECT_EXIT(groupWithoutRoom(), ::testing::ExitedWithCode(3),
                ::testing::Eq(failure("Persons!=0", 13)));
#endif
}
}  // namespace
