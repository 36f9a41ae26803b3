/*
 * Runs an X server, a window manager and, if asked, a tray host as child processes, and drives
 * real windows through shell commands. Start records its children in order, and Stop ends them in
 * reverse, so clients go before the server they are connected to. The tools find the display
 * through this process's DISPLAY variable, so StartAll sets it before anything connects, and Stop
 * puts the earlier value back. Answers about windows are picked out of the tools' printed text.
 */
#include "testing/VirtualDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "testing/ProgramRun.h"

extern char** environ;

namespace {
// Numbers 200 to 299 are drawn at random, with at most 100 draws; a number may be drawn twice.
constexpr int kFirstDisplay = 200, kDisplays = 100;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A display is taken when its lock or socket file exists, or its abstract
// socket, which is seen across folders of /tmp that are not shared.
bool DisplayTaken(int n) {
    const std::string number = std::to_string(n);
    if (Exists("/tmp/.X11-unix/X" + number) || Exists("/tmp/.X" + number + "-lock")) return true;
    // This list shows abstract sockets with a leading @ in place of their null byte.
    std::ifstream sockets("/proc/net/unix");
    const std::string abstract = "@/tmp/.X11-unix/X" + number;
    for (std::string line; std::getline(sockets, line);) {
        // The name must end the line; otherwise display 200 would be found in the line of display
        // 2001.
        const auto at = line.find(abstract);
        if (at != std::string::npos && at + abstract.size() == line.size()) return true;
    }
    return false;
}

// waitpid gives 0 while the child runs. The first call after its end also reaps it, and later
// calls fail with -1, so both read as not alive.
bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// Whether a notification-area host owns the tray selection of the display's first screen.
bool TraySelectionOwned() {
    // A null name means the display that DISPLAY names. The result is an object even when
    // connecting failed, so it is disconnected on both paths.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        // The 0 lets the server create the atom if it is new; a selection nobody has claimed then
        // simply has no owner. The length leaves out the terminating null.
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            free(owner);
            free(atom);
        }
    }
    xcb_disconnect(connection);
    return owned;
}

// The value after "label" on a line of xwininfo's report.
int Field(const std::string& report, const std::string& label) {
    const auto at = report.find(label);
    // atoi skips the spaces after the label, so "Width: 640" gives 640; a missing label gives -1.
    return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + label.size());
}
}  // namespace

// Looks before it sleeps, so a condition that already holds returns at once. There is no time
// limit.
void WaitUntil(const std::function<bool()>& condition) {
    while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

pid_t VirtualDesktop::Start(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The spawn call wants writable, null-terminated arguments. The pointers are taken once the
    // copies are complete, and the copies must outlive the call.
    std::vector<std::string> copies = argv;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The result is the error number itself, not -1 with errno. The child inherits the environment
    // as it stands now, DISPLAY included.
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw std::runtime_error("cannot start " + argv[0]);
    children_.push_back(pid);
    return pid;
}

VirtualDesktop::VirtualDesktop(bool notificationArea) {
    // Whether it was set is kept apart from its value, so that an unset variable is unset again
    // later and an empty one stays empty.
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previous_ = d;
    }
    try {
        StartAll(notificationArea);
    } catch (...) {
        Stop();  // what has started goes: no destructor runs for a failed constructor
        throw;
    }
}

void VirtualDesktop::StartAll(bool notificationArea) {
    // A display number nobody else uses: others run virtual displays beside us.
    std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < kDisplays && display_.empty(); ++attempt) {
        const int n = kFirstDisplay + int(pick() % kDisplays);
        if (DisplayTaken(n)) continue;
        const std::string name = ":" + std::to_string(n);
        const pid_t server = Start({"Xvfb", name, "-screen", "0",
                                    std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                    "-nolisten", "tcp"});
        setenv("DISPLAY", name.c_str(), 1);
        // Waits for the server's first answer to a client or for its end, whichever comes first,
        // so a server that fails to start does not hold up the loop.
        WaitUntil([&] { return !Alive(server) || std::system("xprop -root >/dev/null 2>&1") == 0; });
        // An answer alone is not enough: another server may have taken the number since the check
        // and be the one answering.
        if (Alive(server)) display_ = name;
        else {
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
            // The failed server is the last child recorded; its entry goes so that Stop does not
            // signal a process already waited for.
            children_.pop_back();
        }
    }
    if (display_.empty()) throw std::runtime_error("no virtual display could be started");
    Start({"openbox"});
    // The window manager announces itself by this property; the words "window id" appear once it
    // is set.
    WaitUntil([&] { return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
    if (notificationArea) {
        Start({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "32"});
        WaitUntil(TraySelectionOwned);
    }
}

VirtualDesktop::~VirtualDesktop() { Stop(); }

void VirtualDesktop::Stop() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        kill(*it, SIGTERM);
        // Each child is waited for before the next is signalled, which keeps the order and leaves
        // no zombies.
        waitpid(*it, nullptr, 0);
    }
    children_.clear();
    if (hadDisplay_) setenv("DISPLAY", previous_.c_str(), 1);
    else unsetenv("DISPLAY");
}

std::string VirtualDesktop::Run(const std::string& command) const {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    char buffer[4096];
    // Reads to the end before pclose, so a command with much output is not cut off.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::vector<unsigned long> VirtualDesktop::VisibleWindows(const std::string& windowClass) const {
    std::vector<unsigned long> windows;
    // xdotool takes the class as a pattern that may match a part, so "edit" also finds "editor".
    // It prints decimal ids, one to a line.
    std::istringstream ids(Run("xdotool search --onlyvisible --class '" + windowClass + "'"));
    for (unsigned long id; ids >> id;) windows.push_back(id);
    return windows;
}

std::vector<unsigned long> VirtualDesktop::TaskList(const std::string& windowClass) const {
    std::vector<unsigned long> windows;
    const std::string list = Run("xprop -root _NET_CLIENT_LIST");
    const auto hash = list.find('#');
    if (hash == std::string::npos) return windows;
    // After the '#' comes a list such as "0x1a00003, 0x1c00004", split at the commas; the first
    // becomes 27262979. An empty list leaves no piece with 0x and is skipped.
    std::istringstream ids(list.substr(hash + 1));
    for (std::string id; std::getline(ids, id, ',');) {
        if (id.find("0x") == std::string::npos) continue;
        const unsigned long window = std::stoul(id, nullptr, 16);
        const std::string props = Run("xprop -id " + std::to_string(window) + " WM_CLASS _NET_WM_STATE");
        // WM_CLASS holds an instance name and a class name, both quoted, and either may match.
        // With the quotes included, "edit" does not match "editor".
        if (props.find("\"" + windowClass + "\"") == std::string::npos) continue;
        if (props.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos) continue;
        windows.push_back(window);
    }
    return windows;
}

WindowGeometry VirtualDesktop::Geometry(unsigned long window) const {
    const std::string report = Run("xwininfo -id " + std::to_string(window));
    // The upper-left corner is that of the window itself, inside the window manager's frame. When
    // xwininfo reports nothing, all four values are -1.
    return {Field(report, "Absolute upper-left X:"), Field(report, "Absolute upper-left Y:"),
            Field(report, "Width:"), Field(report, "Height:")};
}

unsigned long VirtualDesktop::ActiveWindow() const {
    const std::string line = Run("xprop -root _NET_ACTIVE_WINDOW");
    const auto at = line.find("0x");
    // An id of 0x0 and a line without an id both give 0.
    return at == std::string::npos ? 0 : std::stoul(line.substr(at), nullptr, 16);
}

std::string VirtualDesktop::Title(unsigned long window) const {
    const std::string line = Run("xprop -id " + std::to_string(window) + " _NET_WM_NAME");
    const auto first = line.find('"'), last = line.rfind('"');
    // Cuts from the first quote to the last, so quotes inside a title stay, with the backslashes
    // xprop puts before them.
    return first == std::string::npos || last == first ? "" : line.substr(first + 1, last - first - 1);
}

void VirtualDesktop::Click(int x, int y, int button, int times) const {
    // The coordinates are the screen's. Repeated clicks come 80 milliseconds apart, so times = 2
    // can act as a double click.
    Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
        std::to_string(times) + " --delay 80 " + std::to_string(button));
}
