#pragma once
// A virtual X display with a window manager, for end-to-end tests that need
// a real screen: windows that cover others, window properties, the pixels
// the screen shows, a notification area. Everything it starts ends with it.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"
#include "testing/TempFolder.h"

// A window's own area on the screen.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class VirtualDisplay {
public:
    static constexpr int kWidth = 1024, kHeight = 768;

    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", the value of DISPLAY for programs on it.
    const std::string& Name() const { return name_; }

    // Starts a program on the display, in folder, with its output discarded.
    pid_t Start(const std::vector<std::string>& argv, const std::string& folder = ".");
    // Ends a program started here.
    void Stop(pid_t pid);
    // Runs a tool on the display to its end; what it wrote to standard output.
    std::string Run(const std::vector<std::string>& argv);

    // The id of the first shown window whose title is title, once there is one.
    std::string WaitForWindow(const std::string& title);
    // The top-left corner of a window's client area on the screen.
    std::pair<int, int> ClientOrigin(const std::string& window);
    // A press and release of the left button at (x, y) of a window's client area.
    void Click(const std::string& window, int x, int y);
    // Maps another window over the client area of window from its top-left
    // corner to (right, bottom), and takes it away again.
    void CoverAndUncover(const std::string& window, int right, int bottom);
    // Starts a notification-area host along the bottom edge, once it hosts icons.
    void StartNotificationArea();
    // The ids of the viewable windows of a window class.
    std::vector<unsigned long> VisibleWindows(const std::string& windowClass);
    // The windows of a window class that a task bar lists: those the window
    // manager manages, less those marked to skip the task bar.
    std::vector<unsigned long> TaskList(const std::string& windowClass);
    WindowGeometry Geometry(unsigned long window);
    // The window the window manager made active; 0 when none is.
    unsigned long ActiveWindow();
    std::string Title(unsigned long window);
    // Clicks of a mouse button (1 left, 3 right) at (x, y) of the screen;
    // two make a double click.
    void ClickAt(int x, int y, int button, int times = 1);

    // What the screen shows now, as 24-bit pixels.
    Dib Screen();
    // Reads the screen until done holds of it, however long a loaded machine
    // takes; a screen that never comes is the test runner's to stop.
    void WaitForScreen(const std::function<bool(const Dib&)>& done);

private:
    TempFolder scratch_{"desklab-display"};  // the window manager's signal, the screen's picture
    std::vector<pid_t> started_;
    pid_t server_ = -1;
    std::string name_;
};
