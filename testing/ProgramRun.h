#pragma once
// Runs a built program as a user would and keeps what it wrote, for
// end-to-end tests. The program inherits the test's environment and folder;
// it is waited for as long as it runs.
#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct Transcript {
    std::string out;
    std::string err;
    // The exit status; 128 + the signal when a signal ended it.
    int exitCode;
};

// The executable <name> in its run folder under $DESKLAB_RUN_DIR.
std::string programPath(const std::string& name);

// Standard input read from a file holding input; standard output and error
// written to files, as when the program is piped.
Transcript runRedirected(const std::string& program, const std::string& input);

// Standard input, output and error on a pseudo-terminal in raw mode (no echo,
// no translation), so the program sees a terminal; out holds everything it wrote.
Transcript runOnTerminal(const std::string& program, const std::string& input);

// A program left running while the test acts on it and looks at it, its
// standard error read as it comes, its standard input empty. Settings
// ("NAME=value") are added to the test's environment or replace what it has.
// A program still running when the object goes is killed.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& program, const std::vector<std::string>& settings = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Reads standard error until done holds for the complete lines read so
    // far; false when the program closed it first.
    bool ReadErrorUntil(const std::function<bool(const std::string& lines)>& done);
    const std::string& Error() const { return err_; }
    // Waits until the program has its handler for the signal in place (the
    // system announces none: the program's status is looked at until then);
    // false when the program ended first.
    bool WaitUntilCatches(int signal);
    bool Running() const;
    // Sends the signal unless the program has been waited for already.
    void Signal(int signal);
    // Reads standard error to its end and waits for the program to end, as
    // long as it runs; out stays empty. Asked again, it answers the same.
    Transcript Wait();
    // Signal, then Wait; the exit code.
    int Stop(int signal);

private:
    pid_t pid_ = 0;
    int errFd_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    std::string err_;
};

// The lines a program wrote through the dialog seam (DESKLAB_DIALOGS=stderr),
// without the window system's chatter.
std::vector<std::string> dialogLines(const std::string& err);

// One run of a transcript table: what is typed, and exactly what must come out.
struct Session {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
    int exitCode;
};

inline void PrintTo(const Session& session, std::ostream* os) { *os << session.name; }
