/*
 * Repeats a question until its answer can be read. Each try goes through ask, which stops at the
 * first character that is not white space or ends the program, then an extraction, then complain
 * if the answer is rejected. The questions share std::cin, so whatever a good answer leaves on its
 * line is read by the next question.
 */
#include "people/ConsoleInput.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace {
const char* const notWholeNumber = "Not a whole number from -32768 to 32767; type it again.";
const char* const notNumber = "Not a number; type it again.";
const char* const wordTooLong = "Longer than %zu characters; type it again.";
const char* const inputEnded = "Input ended before an answer was given; the program stops.";

// Writes the prompt and waits for the first character of an answer; stops the
// program when there is none.
void ask(const char* prompt) {
    std::cout << prompt << std::endl;
    if ((std::cin >> std::ws).eof() || !std::cin) {
        std::cerr << inputEnded << std::endl;
        std::exit(inputEndedExitCode);
    }
}

void complain(const std::string& why) {
    std::cerr << why << std::endl;
    // The error state has to be cleared first, since ignore extracts nothing from a failed stream.
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

template <typename Number>
void askUntilRead(const char* prompt, Number& value, const char* why) {
    for (;;) {
        ask(prompt);
        // A failed extraction can still store a value, such as 32767 for a typed 40000, so the
        // caller's variable is set only on success.
        Number answer;
        if (std::cin >> answer) {
            value = answer;
            return;
        }
        complain(why);
    }
}
}  // namespace

void askNumber(const char* prompt, int16_t& value) { askUntilRead(prompt, value, notWholeNumber); }

void askNumber(const char* prompt, double& value) { askUntilRead(prompt, value, notNumber); }

std::string askWord(const char* prompt, std::size_t maxLength) {
    for (;;) {
        ask(prompt);
        std::string word;
        std::cin >> word;
        if (word.size() <= maxLength) return word;
        char why[80];
        std::snprintf(why, sizeof why, wordTooLong, maxLength);
        complain(why);
    }
}
