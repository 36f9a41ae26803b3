#pragma once
// Runs a built program as a user would and keeps what it wrote, for
// end-to-end tests. The program inherits the test's environment and folder;
// it is waited for as long as it runs.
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
