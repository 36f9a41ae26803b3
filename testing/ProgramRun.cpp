#include "testing/ProgramRun.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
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
#include <chrono>
#include <thread>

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

namespace {
// The test's environment with the settings added or put in place of its own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& s : settings) replaced = replaced || s.rfind(name, 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

// Whether the process has a handler for the signal, by its status in /proc.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}
}  // namespace

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& settings) {
    int err[2];
    if (pipe(err) != 0) fail("pipe");
    std::vector<std::string> env = EnvironmentWith(settings);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    const int started = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    errFd_ = err[0];
    if (started != 0) {
        close(errFd_);
        errno = started;
        fail("cannot start " + program);
    }
}

RunningProgram::~RunningProgram() {
    if (!ended_) {
        kill(pid_, SIGKILL);
        waitFor(pid_);
    }
    close(errFd_);
}

bool RunningProgram::ReadErrorUntil(const std::function<bool(const std::string&)>& done) {
    char buffer[4096];
    while (!done(err_.substr(0, err_.rfind('\n') + 1))) {
        const ssize_t n = read(errFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        err_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

bool RunningProgram::Running() const {
    siginfo_t info{};
    return waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

bool RunningProgram::WaitUntilCatches(int signal) {
    while (!Catches(pid_, signal)) {
        if (!Running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void RunningProgram::Signal(int signal) {
    if (!ended_) kill(pid_, signal);  // an ended program not yet waited for keeps its id
}

Transcript RunningProgram::Wait() {
    if (!ended_) {
        ReadErrorUntil([](const std::string&) { return false; });
        exitCode_ = waitFor(pid_);
        ended_ = true;
    }
    return {"", err_, exitCode_};
}

int RunningProgram::Stop(int signal) {
    Signal(signal);
    return Wait().exitCode;
}

std::vector<std::string> dialogLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream text(err);
    for (std::string line; std::getline(text, line);)
        if (line.rfind("dialog ", 0) == 0) lines.push_back(line);
    return lines;
}
