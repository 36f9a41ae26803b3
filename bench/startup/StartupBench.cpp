// Whole-process start-up: each windowed program started again and again, in
// turn with a plain Qt program (PlainWindow) showing a window of the same
// size with the same texts in the same fonts, the same pictures and the same
// data, read with Qt SQL from the same database by the same statements,
// each to its first painted frame (DESKLAB_EXIT_AFTER_FIRST_FRAME=1), on the
// offscreen platform and under Xvfb. Both run in the program's run folder
// with BCDEMOS named in an aliases file of the benchmark's own (the sample file the build writes,
// whatever the user's aliases say) and the build's ODBC files in force unless
// ODBCINI or ODBCSYSINI is set, so both read the same file and data source.
// Prints the medians of both and the median of the rounds' ratios (each
// round's pair ran side by side, so the load of the machine, which drifts,
// weighs on both alike), with a verdict per program.
//
// Usage: StartupBench [--rounds N] [Program ...]
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "WindowLooks.h"
#include "frame/ProgramTable.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.15;
constexpr int kDefaultRounds = 31;
// A start that has not painted by then is taken as hung.
constexpr int kHungMilliseconds = 20000;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The environment of this process with some variables set anew.
class Environment {
public:
    Environment() {
        for (char** e = environ; *e; ++e) entries_.emplace_back(*e);
    }
    void Set(const std::string& name, const std::string& value) {
        const std::string prefix = name + "=";
        std::erase_if(entries_, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        entries_.push_back(prefix + value);
    }
    std::vector<char*> Pointers() {
        std::vector<char*> pointers;
        for (std::string& e : entries_) pointers.push_back(e.data());
        pointers.push_back(nullptr);
        return pointers;
    }

private:
    std::vector<std::string> entries_;
};

// Starts argv in folder with standard output and error into log; returns the child.
pid_t Spawn(std::vector<std::string> argv, const fs::path& folder, const fs::path& log, Environment& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> envp = env.Pointers();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Seconds from the start of the process to its end, or nothing when it failed.
std::optional<double> TimedRun(const std::vector<std::string>& argv, const fs::path& folder, const fs::path& log,
                               Environment& env) {
    const auto start = Clock::now();
    const pid_t pid = Spawn(argv, folder, log, env);
    if (pid < 0) return std::nullopt;
    // The process's descriptor turns readable the moment it ends.
    const int process = int(syscall(SYS_pidfd_open, pid, 0));
    pollfd end{process, POLLIN, 0};
    const bool ended = process >= 0 && poll(&end, 1, kHungMilliseconds) == 1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (process >= 0) close(process);
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ended) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return seconds;
}

// A virtual display of our own for the rounds under X, ended with the object.
class VirtualDisplay {
public:
    VirtualDisplay(const fs::path& folder, Environment& env) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         "1280x1024x24", "-nolisten", "tcp"};
        if (!fs::exists(argv[0])) {
            close(fds[0]);
            close(fds[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const fs::path log = folder / "xvfb.log";
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<char*> envp = env.Pointers();
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The build of the plain window that links the Qt modules the look needs.
const char* PlainWindowFor(const WindowLook& look) {
    if (look.database != Database::None) return PLAIN_DATA_WINDOW;
    if (look.mediaPlayer) return PLAIN_MEDIA_WINDOW;
    return PLAIN_WINDOW;
}

bool anyFailed = false;  // the logs then stay for a look

struct Figures {
    double program = 0, plain = 0, ratio = 0;
    bool failed = false;
};

// The program and the plain window in turn, the order swapped every round so
// that neither always runs on the caches the other has just warmed.
Figures Compare(const WindowLook& look, int rounds, const fs::path& folder, Environment& env) {
    const fs::path runFolder = fs::path(DESKLAB_RUN_DIR) / look.program;
    const std::vector<std::string> program = {(runFolder / look.program).string()};
    const std::vector<std::string> plain = {PlainWindowFor(look), look.program};
    const fs::path log = folder / (std::string(look.program) + ".log");
    std::vector<double> ours, theirs, ratios;
    Figures figures;
    for (int round = -1; round < rounds && !figures.failed; ++round) {  // round -1 warms up, unmeasured
        const bool programFirst = round % 2 == 0;
        std::optional<double> a, b;
        if (programFirst) a = TimedRun(program, runFolder, log, env);
        b = TimedRun(plain, runFolder, folder / "plain.log", env);
        if (!programFirst) a = TimedRun(program, runFolder, log, env);
        if (!a || !b) {
            figures.failed = true;
            anyFailed = true;
            std::printf("  %s did not start and end cleanly; see %s\n", a ? "the plain window" : look.program,
                        (a ? folder / "plain.log" : log).c_str());
        } else if (round >= 0) {
            ours.push_back(*a);
            theirs.push_back(*b);
            ratios.push_back(*a / *b);
        }
    }
    if (!figures.failed) figures = {Median(ours), Median(theirs), Median(ratios), false};
    return figures;
}

// One platform: every program's figures and verdict, and the verdict of all.
void RunPlatform(const char* label, const std::vector<const WindowLook*>& looks, size_t unmeasured, int rounds,
                 const fs::path& folder, Environment& env) {
    std::printf("%s, %d rounds, medians:\n", label, rounds);
    std::printf("  %-14s %10s %10s %7s\n", "program", "program", "plain Qt", "ratio (median of the rounds')");
    int met = 0, measured = 0;
    for (const WindowLook* look : looks) {
        const Figures f = Compare(*look, rounds, folder, env);
        if (f.failed) continue;
        ++measured;
        const double ratio = f.ratio;
        met += ratio <= kGoal;
        std::printf("  %-14s %7.1f ms %7.1f ms %6.2f x  %s\n", look->program, f.program * 1e3, f.plain * 1e3, ratio,
                    ratio <= kGoal ? "met" : "NOT met");
        std::fflush(stdout);
    }
    std::printf("goal: every program's start <= %.2f x the plain Qt window (%s): %d of %d programs within it, goal %s\n",
                kGoal, label, met, measured,
                met == measured && measured == int(looks.size()) && unmeasured == 0 ? "met" : "NOT met");
}
}  // namespace

int main(int argc, char** argv) {
    int rounds = kDefaultRounds;
    std::vector<const WindowLook*> looks;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (const WindowLook* look = LookOf(argv[i])) looks.push_back(look);
        else {
            std::fprintf(stderr, "unknown program %s\nusage: %s [--rounds N] [Program ...]\n", argv[i], argv[0]);
            return 2;
        }
    }
    // Every windowed program that is built, unless some are named.
    std::vector<std::string> unknown;
    if (looks.empty())
        for (const ProgramStartup& program : ProgramTable()) {
            if (!fs::exists(fs::path(DESKLAB_RUN_DIR) / program.Program / program.Program)) continue;
            if (const WindowLook* look = LookOf(program.Program.c_str())) looks.push_back(look);
            else unknown.push_back(program.Program);
        }
    for (const std::string& program : unknown)
        std::printf("%s is built but has no plain window in WindowLooks.cpp: NOT measured\n", program.c_str());

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "desklab-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;

    Environment env;
    const fs::path aliases = folder / "aliases";
    std::FILE* file = std::fopen(aliases.c_str(), "w");
    if (!file) {
        std::perror(aliases.c_str());
        return 1;
    }
    std::fprintf(file, "BCDEMOS = %s\n", SAMPLE_DATABASE);
    std::fclose(file);
    env.Set("DESKLAB_ALIASES", aliases.string());
    // As the programs choose them themselves: the build's files unless the user names others.
    if (!std::getenv("ODBCINI") && !std::getenv("ODBCSYSINI")) {
        env.Set("ODBCINI", (fs::path(SAMPLE_ODBC_FOLDER) / "odbc.ini").string());
        env.Set("ODBCSYSINI", SAMPLE_ODBC_FOLDER);
    }
    env.Set("DESKLAB_EXIT_AFTER_FIRST_FRAME", "1");
    env.Set("DESKLAB_DIALOGS", "stderr");

    env.Set("QT_QPA_PLATFORM", "offscreen");
    RunPlatform("offscreen", looks, unknown.size(), rounds, folder, env);
    {
        VirtualDisplay display(folder, env);
        if (display.Name().empty()) {
            std::printf("Xvfb: no virtual display could be started; skipped\n");
        } else {
            env.Set("QT_QPA_PLATFORM", "xcb");
            env.Set("DISPLAY", display.Name());
            RunPlatform(("Xvfb " + display.Name()).c_str(), looks, unknown.size(), rounds, folder, env);
        }
    }
    if (!anyFailed) fs::remove_all(folder);
    return 0;
}
