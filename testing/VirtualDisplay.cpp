/*
 * Runs a private X server and window manager, and works on them through tools started from
 * argument lists. The constructor goes in a fixed order: the server reports its number, the number
 * makes name_, and the programs started afterwards get that name in their own environment, so this
 * process's DISPLAY stays untouched. Programs that keep running are listed in started_ until Stop
 * or the destructor ends them. Run instead reads a tool's output to its end and waits for it, and
 * the window queries pick their answers out of that text.
 */
#include "testing/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/graphics/BmpCodec.h"

extern char** environ;

namespace {
// The reason comes from errno, so this must follow the failed call directly.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// Starts argv with DISPLAY set (when display is not empty), standard output
// to outFd (or discarded), in folder. The child ends with the test, however
// the test ends.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, int outFd, const std::string& folder,
            int keepFd = -1) {
    // The strings and pointers are built before the fork: in the child of a threaded process,
    // allocating memory could block on a lock another thread held.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.push_back(*e);
    // The inherited entry was left out above, since of two entries a lookup would normally find
    // the first, old one.
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp, args;
    // Pointers are taken only when env is complete, as adding a string could move the others.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0) fail("cannot open /dev/null");

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) fail("cannot start " + argv[0]);
    if (pid == 0) {
        // The signal covers only a parent that ends after this call. If it ended earlier, the
        // parent's id has already changed, and the check below makes the child leave.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(nothing, STDIN_FILENO);
        // dup2's copies do not carry the close-on-exec flag, so the child keeps them while the
        // originals close at exec.
        dup2(outFd >= 0 ? outFd : nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);  // kept open across exec
        if (chdir(folder.c_str()) != 0) _exit(127);
        execvpe(args[0], args.data(), envp.data());
        // A program that cannot be run shows as exit status 127, not as an exception in the
        // caller. _exit skips the exit handlers and buffered output copied from the parent.
        _exit(127);
    }
    close(nothing);
    return pid;
}

// Whether a notification-area host owns the tray selection of the first screen.
bool TraySelectionOwned(const std::string& display) {
    // The display is named outright, because this process's DISPLAY may name another or none.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            free(owner);
            free(atom);
        }
    }
    xcb_disconnect(connection);
    return owned;
}

std::vector<unsigned long> Ids(const std::string& text) {
    std::vector<unsigned long> ids;
    std::istringstream words(text);
    for (unsigned long id; words >> id;) ids.push_back(id);
    return ids;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    // The end comes when every writer has closed the pipe, so callers close their own write end
    // first. A read error ends the loop too.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    return text;
}

int valueAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) throw std::runtime_error("no " + label + " in " + text);
    // stoi skips the spaces after the label; a missing label throws, so a vanished window is not
    // taken for one at 0.
    return std::stoi(text.substr(at + label.size()));
}
}  // namespace

VirtualDisplay::VirtualDisplay() {
    // The server writes its display number to the pipe once it takes clients.
    int ready[2];
    // Close-on-exec keeps both ends out of other children; the server's end is opened up again
    // through keepFd.
    if (pipe2(ready, O_CLOEXEC) != 0) fail("pipe");
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                    "", -1, ".", ready[1]);
    // Were this end left open, a server that ended early would leave the read below waiting
    // forever.
    close(ready[1]);
    // "7" and a newline give the name ":7"; a server that ends without writing leaves the number
    // empty.
    std::string number;
    char digit;
    while (read(ready[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(ready[0]);
    if (number.empty()) throw std::runtime_error("the virtual display did not start");
    name_ = ":" + std::to_string(std::stoi(number));
    // The window manager runs its start-up command once it manages windows;
    // the command opens a pipe in the file system that this end waits on,
    // as it waits on the window manager's end should that come first.
    const std::string signal = (scratch_ / "managing").string();
    if (mkfifo(signal.c_str(), 0600) != 0) fail("cannot make " + signal);
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer, and none is started
    // yet.
    const int managing = open(signal.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (managing < 0) fail("cannot open " + signal);
    const pid_t manager = spawn({"openbox", "--startup", "sh -c 'echo > " + signal + "'"}, name_, -1, ".");
    started_.push_back(manager);
    // This descriptor becomes readable when the window manager ends, so one poll can wait for
    // either event.
    const int managerEnds = int(syscall(SYS_pidfd_open, manager, 0));
    if (managerEnds < 0) fail("cannot watch the window manager");
    pollfd wait[] = {{managing, POLLIN, 0}, {managerEnds, POLLIN, 0}};
    while (poll(wait, 2, -1) < 0)
        if (errno != EINTR) fail("poll");
    // Written data counts even if the window manager has ended as well; a mere hang-up of the pipe
    // does not.
    const bool managed = wait[0].revents & POLLIN;
    close(managing);
    close(managerEnds);
    if (!managed) throw std::runtime_error("the window manager ended before it managed the display");
}

VirtualDisplay::~VirtualDisplay() {
    // The latest program goes first and the window manager last, while the server still runs for
    // them.
    for (auto it = started_.rbegin(); it != started_.rend(); ++it) {
        kill(*it, SIGTERM);
        waitpid(*it, nullptr, 0);
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

pid_t VirtualDisplay::Start(const std::vector<std::string>& argv, const std::string& folder) {
    const pid_t pid = spawn(argv, name_, -1, folder);
    started_.push_back(pid);
    return pid;
}

void VirtualDisplay::Stop(pid_t pid) {
    const auto it = std::find(started_.begin(), started_.end(), pid);
    // A process not listed, or stopped before, is left alone, since its id may by now belong to
    // another.
    if (it == started_.end()) return;
    started_.erase(it);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

std::string VirtualDisplay::Run(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) fail("pipe");
    const pid_t pid = spawn(argv, name_, out[1], ".");
    close(out[1]);
    // Reading comes before waiting: a tool with more output than the pipe holds would otherwise
    // never finish.
    const std::string text = readAll(out[0]);
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return text;
}

std::string VirtualDisplay::WaitForWindow(const std::string& title) {
    // --sync blocks until a visible window matches. The title is a pattern that must fit the whole
    // name; of several matches the first id is returned.
    const std::string ids = Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + title + "$"});
    return ids.substr(0, ids.find('\n'));
}

std::pair<int, int> VirtualDisplay::ClientOrigin(const std::string& window) {
    // This is the corner of the window's own area, without its frame.
    const std::string info = Run({"xwininfo", "-id", window});
    return {valueAfter(info, "Absolute upper-left X:"), valueAfter(info, "Absolute upper-left Y:")};
}

void VirtualDisplay::Click(const std::string& window, int x, int y) {
    // Here x and y count from the window's corner; ClickAt takes the screen's.
    Run({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
}

void VirtualDisplay::CoverAndUncover(const std::string& window, int right, int bottom) {
    // from the screen's corner, so it reaches over the window's frame as well
    const auto [left, top] = ClientOrigin(window);
    // For a window at 100, 80 with right 300 and bottom 200 this is 400x280+0+0.
    const std::string geometry = std::to_string(left + right) + "x" + std::to_string(top + bottom) + "+0+0";
    const pid_t cover = Start({"xmessage", "-geometry", geometry, "over"});
    // The cover must be visible before it is stopped, or nothing would have been covered. Its
    // window is titled after the program, not the message.
    WaitForWindow("xmessage");
    Stop(cover);
}

void VirtualDisplay::StartNotificationArea() {
    Start({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "32"});
    // Programs ask whether there is a notification area as they start: it must own its selection first.
    while (!TraySelectionOwned(name_)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

std::vector<unsigned long> VirtualDisplay::VisibleWindows(const std::string& windowClass) {
    // The anchors demand the whole class name, so "edit" does not find "editor".
    return Ids(Run({"xdotool", "search", "--onlyvisible", "--class", "^" + windowClass + "$"}));
}

std::vector<unsigned long> VirtualDisplay::TaskList(const std::string& windowClass) {
    std::vector<unsigned long> windows;
    const std::string list = Run({"xprop", "-root", "_NET_CLIENT_LIST"});
    const auto hash = list.find('#');
    if (hash == std::string::npos) return windows;
    // "0x1a00003, 0x1c00004" is split at the comma; stoul skips the leading space and accepts the
    // 0x.
    std::istringstream ids(list.substr(hash + 1));
    for (std::string id; std::getline(ids, id, ',');) {
        if (id.find("0x") == std::string::npos) continue;
        const unsigned long window = std::stoul(id, nullptr, 16);
        // One run fetches both properties, and the two tests below search the same text.
        const std::string props = Run({"xprop", "-id", std::to_string(window), "WM_CLASS", "_NET_WM_STATE"});
        if (props.find("\"" + windowClass + "\"") == std::string::npos) continue;
        if (props.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos) continue;
        windows.push_back(window);
    }
    return windows;
}

WindowGeometry VirtualDisplay::Geometry(unsigned long window) {
    const std::string info = Run({"xwininfo", "-id", std::to_string(window)});
    return {valueAfter(info, "Absolute upper-left X:"), valueAfter(info, "Absolute upper-left Y:"),
            valueAfter(info, "Width:"), valueAfter(info, "Height:")};
}

unsigned long VirtualDisplay::ActiveWindow() {
    // With no active window the id is 0x0 or absent, and both give 0.
    const std::string line = Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"});
    const auto at = line.find("0x");
    return at == std::string::npos ? 0 : std::stoul(line.substr(at), nullptr, 16);
}

std::string VirtualDisplay::Title(unsigned long window) {
    const std::string line = Run({"xprop", "-id", std::to_string(window), "_NET_WM_NAME"});
    const auto first = line.find('"'), last = line.rfind('"');
    // An empty title has its two quotes side by side and gives an empty string, as does a window
    // without the property.
    return first == std::string::npos || last == first ? "" : line.substr(first + 1, last - first - 1);
}

void VirtualDisplay::ClickAt(int x, int y, int button, int times) {
    Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(times),
         "--delay", "80", std::to_string(button)});
}

Dib VirtualDisplay::Screen() {
    const std::string file = (scratch_ / "screen.bmp").string();
    // The prefix, not the file's ending, sets the picture's format; the root window is the whole
    // screen.
    Run({"import", "-window", "root", "bmp3:" + file});
    Dib screen = LoadBmpFile(file);
    // Removed after loading, so a later failed capture cannot be mistaken for a new picture.
    std::remove(file.c_str());
    return screen;
}

void VirtualDisplay::WaitForScreen(const std::function<bool(const Dib&)>& done) {
    // Each turn takes a fresh picture, and the time that takes is the only pause; there is no time
    // limit.
    while (!done(Screen())) {
    }
}
