#pragma once
// The console programs' questions: each writes its prompt as a line of its own
// and reads the answer from standard input with the stream's extraction.
// An answer that cannot be read is explained on standard error, the rest of its
// line is discarded and the question is asked again; when standard input has
// ended the program says so and stops with inputEndedExitCode.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int inputEndedExitCode = 2;

void askNumber(const char* prompt, int16_t& value);
void askNumber(const char* prompt, double& value);
// One word (reading stops at white space) of at most maxLength characters.
std::string askWord(const char* prompt, std::size_t maxLength);
