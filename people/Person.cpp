/*
 * Fills a person record from arguments or console answers and prints it. The name is kept as a
 * zero-terminated byte array, and both ways of filling it stop at nameLength characters, which
 * leaves the last byte for the zero.
 */
#include "people/Person.h"

#include <cstring>
#include <string>

#include "people/ConsoleInput.h"
#include "people/FloatForm.h"

namespace {
const char* const numberPrompt = "Input number:";
const char* const namePrompt = "Input name:";
const char* const sexPrompt = "Input sex (0-female,1-male):";
const char* const agePrompt = "Input age:";

const char* const numberLabel = "Number: ";
const char* const nameLabel = "Name:";
const char* const sexLabel = "Sex:";
const char* const ageLabel = "Age:";
const char* const female = "female";
const char* const male = "male";
}  // namespace

Person::Person(int16_t Number, const unsigned char* Name, uint8_t Pol, float Age)
    : number(Number), name{}, pol(Pol), age(Age) {
    // The array starts out all zero, so copying at most 79 characters leaves a terminator in place
    // without writing one.
    std::size_t length = 0;
    while (length < nameLength && Name[length] != 0) ++length;
    std::memcpy(name, Name, length);
}

void Person::Input() {
    askNumber(numberPrompt, number);

    const std::string word = askWord(namePrompt, nameLength);
    std::memcpy(name, word.data(), word.size());
    name[word.size()] = 0;

    // Read as a 16-bit number, since a stream takes a uint8_t as a single character: a typed 1
    // would arrive as 49 in ASCII.
    int16_t sex;
    do {
        askNumber(sexPrompt, sex);
    } while (sex != 0 && sex != 1);
    pol = static_cast<uint8_t>(sex);

    askNumber(agePrompt, age);
}

void Person::Print(std::ostream& out) const {
    out << numberLabel << number << std::endl;
    out << nameLabel << reinterpret_cast<const char*>(name) << std::endl;
    out << sexLabel << (pol == 0 ? female : male) << std::endl;
    out << ageLabel << defaultFloatForm(age) << std::endl;
}
