#pragma once
// A virtual display of the test's own with a window manager and, when asked,
// a notification area, for end-to-end tests of real windows. The X tools
// (xdotool, xprop, xwininfo) act on it as a user would.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;  // the window's own area, on the screen
};

class VirtualDesktop {
public:
    static constexpr int kScreenWidth = 1024, kScreenHeight = 768;

    // Starts the display on a free number and the window manager; with
    // notificationArea also a tray host. DISPLAY names it while the object lives.
    explicit VirtualDesktop(bool notificationArea);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Runs a shell command on the display; its standard output.
    std::string Run(const std::string& command) const;
    // The viewable windows of a window class.
    std::vector<unsigned long> VisibleWindows(const std::string& windowClass) const;
    // The windows of a window class in the window manager's list that a task
    // bar shows (those marked to skip it left out).
    std::vector<unsigned long> TaskList(const std::string& windowClass) const;
    WindowGeometry Geometry(unsigned long window) const;
    // The window the window manager made active; 0 when none is.
    unsigned long ActiveWindow() const;
    std::string Title(unsigned long window) const;
    void Click(int x, int y, int button, int times = 1) const;

private:
    void StartAll(bool notificationArea);
    void Stop();
    pid_t Start(const std::vector<std::string>& argv);
    std::string display_, previous_;
    bool hadDisplay_ = false;
    std::vector<pid_t> children_;
};

// Waits until the condition holds, looking again every few milliseconds.
void WaitUntil(const std::function<bool()>& condition);
