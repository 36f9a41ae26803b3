// The person record built in code: its copy of the name and its sex.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "people/Person.h"

namespace {
std::string printed(const Person& person) {
    std::ostringstream out;
    person.Print(out);
    return out.str();
}

std::string named(const std::string& name) {
    // The name goes in as unsigned characters ended by a zero, which std::string's own char data
    // does not match in type.
    std::vector<unsigned char> text(name.begin(), name.end());
    text.push_back(0);
    return printed(Person(1, text.data(), 0, 1.0f));
}

TEST(Person, AnySexButZeroIsMale) {
    const unsigned char name[] = "X";
    EXPECT_EQ(printed(Person(2, name, 7, 1.0f)), "Number: 2\nName:X\nSex:male\nAge:1\n");
    // The record keeps the 7 it was given; only the printed word treats it as male.
    EXPECT_EQ(Person(2, name, 7, 1.0f).getPol(), 7);
}

TEST(Person, NameLongerThanFieldIsCut) {
    // 200 characters in all, with the letter changing after the 79th, so a cut one place off would
    // show.
    const std::string longName = std::string(79, 'a') + std::string(121, 'b');
    EXPECT_EQ(named(longName), "Number: 1\nName:" + std::string(79, 'a') + "\nSex:female\nAge:1\n");
}

TEST(Person, NameOfFullLengthKept) {
    const std::string fullName(79, 'z');
    EXPECT_EQ(named(fullName), "Number: 1\nName:" + fullName + "\nSex:female\nAge:1\n");
}
}  // namespace
