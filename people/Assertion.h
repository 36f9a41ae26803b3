#pragma once
// The console run time's assertion: a failed check names its condition, the
// module and the line on standard error, then ends the program at once (no
// destructors run) with assertionExitCode. The condition is reported as written.

constexpr int assertionExitCode = 3;

[[noreturn]] void assertionFailed(const char* condition, const char* module, int line);

#define CONSOLE_ASSERT(condition, module, line) \
    ((condition) ? void(0) : assertionFailed(#condition, module, line))
