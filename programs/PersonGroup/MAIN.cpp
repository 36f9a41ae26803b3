#include "MAIN.h"

#include <unistd.h>

#include <iterator>

#include "GROUP.h"
#include "people/ConsoleInput.h"

namespace {
const unsigned char names[][25] = {"Marla", "Bob", "Dorothy", "John", "Jenny"};
const int16_t Pols[] = {0, 1, 0, 1, 0};
constexpr int16_t groupSize = std::size(names);
static_assert(std::size(Pols) == groupSize);

const char* const checkPrompt = "Press number to check:";
constexpr int exitCode = 1;

// Blanks a terminal and puts its cursor top left. Output that goes to a pipe
// or a file gets nothing, so it holds only the program's own lines.
void clrscr() {
    if (isatty(STDOUT_FILENO)) std::cout << "\x1b[H\x1b[2J" << std::flush;
}
}  // namespace

int Main() {
    Group group(groupSize);
    for (int16_t i = 0; i < groupSize; i++) {
        const Person person(static_cast<int16_t>(i + 1), names[i], static_cast<uint8_t>(Pols[i]),
                            static_cast<float>(2 * i + 30));
        group.PutPerson(i, person);
    }

    clrscr();
    group.Print();
    int16_t answer;
    askNumber(checkPrompt, answer);

    clrscr();
    for (int16_t i = 0; i < groupSize; i++) {
        if (group.CheckPerson(i)) {
            Person woman = group.GetPerson(i);
            woman.Print();
        }
    }
    return exitCode;
}
