#include "testing/ProgramRun.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// A file in the temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& contents = "") {
        path_ = (std::filesystem::temp_directory_path() / "desklab-run-XXXXXX").string();
        const int fd = mkstemp(path_.data());
        if (fd < 0) fail("cannot create " + path_);
        close(fd);
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* path() const { return path_.c_str(); }
    std::string contents() const {
        std::ostringstream text;
        text << std::ifstream(path_, std::ios::binary).rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

int statusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

// Waits for the child to end, however long it takes: a program that hangs
// is the test runner's to stop.
int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) fail("waitpid");
    return statusOf(status);
}
}  // namespace

std::string programPath(const std::string& name) {
    const char* runDir = std::getenv("DESKLAB_RUN_DIR");
    if (runDir == nullptr) throw std::runtime_error("DESKLAB_RUN_DIR is not set");
    return std::string(runDir) + "/" + name + "/" + name;
}

Transcript runRedirected(const std::string& program, const std::string& input) {
    const TempFile in(input), out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.path(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.path(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.path(), O_WRONLY | O_TRUNC, 0);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid;
    const int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        errno = started;
        fail("cannot start " + program);
    }
    const int exitCode = waitFor(pid);
    return {out.contents(), err.contents(), exitCode};
}

Transcript runOnTerminal(const std::string& program, const std::string& input) {
    termios raw{};
    cfmakeraw(&raw);
    int terminal;
    const pid_t pid = forkpty(&terminal, nullptr, &raw, nullptr);
    if (pid < 0) fail("forkpty");
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (write(terminal, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        fail("cannot type into the terminal");

    // Reads until the program has closed the terminal's other side.
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    const int exitCode = waitFor(pid);
    close(terminal);
    return {out, "", exitCode};
}

std::vector<std::string> dialogLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream text(err);
    for (std::string line; std::getline(text, line);)
        if (line.rfind("dialog ", 0) == 0) lines.push_back(line);
    return lines;
}
