/*
 * Starts a child process and collects its end through waitpid at most once: Running polls, Wait
 * blocks, and the one that sees the end sets ended_ and exitCode_. After that pid_ must not be
 * signalled, as the system may give the number to another process, so Signal and the destructor
 * ask Running first. Standard error goes to a temporary file, which the destructor removes.
 */
#include "testing/BackgroundProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {
// Follows the shell's convention: exit code 3 gives 3, and death by SIGKILL, signal 9, gives 137.
int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }
}  // namespace

BackgroundProgram::BackgroundProgram(const std::string& program) {
    errPath_ = (std::filesystem::temp_directory_path() / "desklab-err-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in errPath_ itself.
    const int fd = mkstemp(errPath_.data());
    if (fd < 0) throw std::runtime_error("cannot create " + errPath_);
    close(fd);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_TRUNC, 0);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    const int started = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw std::runtime_error("cannot start " + program);
}

BackgroundProgram::~BackgroundProgram() {
    if (Running()) {
        kill(pid_, SIGKILL);
        // Waits after the kill so that no zombie process remains.
        waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(errPath_);
}

bool BackgroundProgram::Running() {
    if (ended_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    exitCode_ = StatusOf(status);
    return false;
}

void BackgroundProgram::Signal(int signal) {
    if (Running()) kill(pid_, signal);
}

Transcript BackgroundProgram::Wait() {
    if (!ended_) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) exitCode_ = StatusOf(status);
        ended_ = true;
    }
    return {"", Err(), exitCode_};
}

std::string BackgroundProgram::Err() const {
    std::ostringstream text;
    text << std::ifstream(errPath_, std::ios::binary).rdbuf();
    return text.str();
}
