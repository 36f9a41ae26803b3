/*
 * Reports a failed check on standard error and ends the process.
 */
#include "people/Assertion.h"

#include <cstdio>
#include <cstdlib>

namespace {
const char* const failedFormat = "Assertion failed: %s, file %s, line %d\n";
const char* const termination = "Abnormal program termination\r\n";
}  // namespace

void assertionFailed(const char* condition, const char* module, int line) {
    std::fprintf(stderr, failedFormat, condition, module, line);
    std::fputs(termination, stderr);
    // _Exit need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::_Exit(assertionExitCode);
}
