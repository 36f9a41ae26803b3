/*
 * Takes the person record through three ways of being made, two on the heap and one on the stack.
 * The number typed last only holds the console open.
 */
#include "PERSON1.h"

#include "people/ConsoleInput.h"

namespace {
const unsigned char sampleName[] = "Testov T.T.";
const char* const exitPrompt = "Press number to exit:";
constexpr int exitCode = 1;
}  // namespace

int Main() {
    Person* First = new Person(1, sampleName, 1, 30.0f);
    First->Print();

    Person* Second = new Person;
    Second->Print();
    delete Second;

    Person Third;
    Third.Input();
    Third.Print();

    int16_t answer;
    askNumber(exitPrompt, answer);
    delete First;
    return exitCode;
}
