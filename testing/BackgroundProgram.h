#pragma once
// A built program running beside the test, to be acted on while it runs
// and waited for at the end.
#include <sys/types.h>

#include <string>

#include "testing/ProgramRun.h"

class BackgroundProgram {
public:
    // Starts the program in the current folder; standard error goes to a file.
    explicit BackgroundProgram(const std::string& program);
    // Kills it outright if it still runs.
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool Running();
    void Signal(int signal);
    // Waits for its end, as long as it runs; out stays empty.
    Transcript Wait();

private:
    // What it wrote to standard error so far.
    std::string Err() const;
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    std::string errPath_;
};
