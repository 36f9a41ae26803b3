#include "GROUP.h"

#include <new>

#include "people/Assertion.h"

namespace {
// A failed check names this module and a fixed line of its own, the numbers
// users quote; the conditions are spelt as the messages show them.
const char* const module = "GROUP";
constexpr int sizeCheckLine = 11;
constexpr int arrayCheckLine = 13;
constexpr int putCheckLine = 31;
constexpr int getCheckLine = 37;
}  // namespace

Group::Group(int16_t n) : Persons(nullptr), size(n) {
    CONSOLE_ASSERT(n>0, module, sizeCheckLine);
    Persons = new (std::nothrow) Person[n];
    CONSOLE_ASSERT(Persons!=0, module, arrayCheckLine);
}

Group::~Group() { delete[] Persons; }

void Group::PutPerson(int16_t i, Person person) {
    CONSOLE_ASSERT(i>=0 && i<size, module, putCheckLine);
    Persons[i] = person;
}

Person& Group::GetPerson(int16_t i) {
    CONSOLE_ASSERT(i>=0 && i<size, module, getCheckLine);
    return Persons[i];
}

bool Group::CheckPerson(int16_t i) const { return Persons[i].getPol() == 0; }

void Group::Print(std::ostream& out) const {
    for (int16_t i = 0; i < size; i++) Persons[i].Print(out);
}
