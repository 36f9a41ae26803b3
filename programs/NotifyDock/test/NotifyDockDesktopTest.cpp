// NotifyDock as a user meets it: a virtual desktop with a window manager and
// a notification area, real clicks on the icon, its menu and the window.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "testing/ProgramRun.h"
#include "testing/VirtualDisplay.h"
#include "testing/WorkFolder.h"

namespace {
const char* const kClass = "NotifyDock";
const char* const kCaption = "Приложение остается в SystemTray";
enum MenuItem { kRestore, kHide, kExit };
constexpr int kMenuItems = 3;
constexpr int kLeftButton = 1, kRightButton = 3;
// The window's client size and its buttons' places in it.
constexpr int kClientWidth = 380, kClientHeight = 187;
constexpr int kHideButtonX = 88 + 44, kExitButtonX = 184 + 44, kButtonsY = 152 + 12;
// How far the window's centre may stray from the screen's: the frame the window manager adds.
constexpr int kFrameSlack = 20;

// Looks again every few milliseconds until the condition holds.
void WaitUntil(const std::function<bool()>& condition) {
    while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

bool Contains(const std::vector<unsigned long>& windows, unsigned long w) {
    return std::find(windows.begin(), windows.end(), w) != windows.end();
}

class NotifyDockDesktop : public testing::Test {
protected:
    explicit NotifyDockDesktop(bool notificationArea = true) {
        if (notificationArea) display_.StartNotificationArea();
        setenv("DISPLAY", display_.Name().c_str(), 1);
        // the lock lives in the test's own folder, away from a copy the user runs
        setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DESKLAB_DIALOGS", "stderr", 1);
    }

    std::unique_ptr<RunningProgram> Start() {
        return std::make_unique<RunningProgram>(programPath("NotifyDock"));
    }

    // The program's viewable window inside the notification area.
    unsigned long Icon() {
        for (unsigned long w : display_.VisibleWindows(kClass)) {
            const WindowGeometry g = display_.Geometry(w);
            if (g.y >= VirtualDisplay::kHeight - 32 && g.x >= VirtualDisplay::kWidth / 2) return w;
        }
        return 0;
    }
    unsigned long WaitForIcon() {
        unsigned long icon = 0;
        WaitUntil([&] { return (icon = Icon()) != 0; });
        return icon;
    }
    std::vector<unsigned long> TaskList() { return display_.TaskList(kClass); }
    // The window shown, waited for.
    unsigned long WaitForWindow() {
        unsigned long window = 0;
        WaitUntil([&] {
            const auto tasks = TaskList();
            if (tasks.size() != 1 || !Contains(display_.VisibleWindows(kClass), tasks[0])) return false;
            window = tasks[0];
            return true;
        });
        return window;
    }
    // The window where it belongs and active, once the window manager has moved it there.
    void WaitUntilCentred(unsigned long window) {
        WaitUntil([&] {
            if (display_.ActiveWindow() != window) return false;
            const WindowGeometry g = display_.Geometry(window);
            return std::abs(g.x + g.width / 2 - VirtualDisplay::kWidth / 2) <= kFrameSlack &&
                   std::abs(g.y + g.height / 2 - VirtualDisplay::kHeight / 2) <= kFrameSlack;
        });
    }
    void WaitForNoWindow() {
        WaitUntil([&] { return TaskList().empty(); });
    }

    void RightClick(unsigned long window, int x, int y) {
        const WindowGeometry g = display_.Geometry(window);
        display_.ClickAt(g.x + x, g.y + y, kRightButton);
    }
    void ClickIcon(unsigned long icon, int times = 1, int button = kLeftButton) {
        const WindowGeometry g = display_.Geometry(icon);
        display_.ClickAt(g.x + g.width / 2, g.y + g.height / 2, button, times);
    }
    void ClickInWindow(unsigned long window, int x, int y) {
        const WindowGeometry g = display_.Geometry(window);
        display_.ClickAt(g.x + x, g.y + y, kLeftButton);
    }
    // Clicks again every half second until the program ends: a window just
    // restored may stand where it belongs before it takes the pointer's press.
    void ClickUntilEnded(RunningProgram& program, unsigned long window, int x, int y) {
        for (int looks = 0; program.Running(); ++looks) {
            if (looks % 25 == 0) ClickInWindow(window, x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Waits for the menu that the last right click opened and chooses an item.
    void Choose(MenuItem item, const std::vector<unsigned long>& before) {
        unsigned long menu = 0;
        WaitUntil([&] {
            for (unsigned long w : display_.VisibleWindows(kClass))
                if (!Contains(before, w)) menu = w;
            return menu != 0;
        });
        const WindowGeometry g = display_.Geometry(menu);
        display_.ClickAt(g.x + g.width / 2, g.y + g.height * (2 * item + 1) / (2 * kMenuItems), kLeftButton);
        // The next menu may be the same window again: this one must be gone first.
        WaitUntil([&] { return !Contains(display_.VisibleWindows(kClass), menu); });
    }
    void FromIconMenu(unsigned long icon, MenuItem item) {
        const auto before = display_.VisibleWindows(kClass);
        ClickIcon(icon, 1, kRightButton);
        Choose(item, before);
    }
    void FromWindowMenu(unsigned long window, MenuItem item) {
        const auto before = display_.VisibleWindows(kClass);
        RightClick(window, 40, 40);
        Choose(item, before);
    }

    WorkFolder folder_{"notifydock"};
    VirtualDisplay display_;
};

TEST_F(NotifyDockDesktop, StartsAsAnIconAndItsMenuRestoresHidesAndEnds) {
    auto program = Start();
    const unsigned long icon = WaitForIcon();
    // only the icon: no window mapped, none in the task list
    EXPECT_EQ(display_.VisibleWindows(kClass), std::vector<unsigned long>{icon});
    EXPECT_TRUE(TaskList().empty());

    // resting the mouse on the icon brings its tool tip (its text is checked offscreen)
    const WindowGeometry at = display_.Geometry(icon);
    display_.Run({"xdotool", "mousemove", std::to_string(at.x + at.width / 2), std::to_string(at.y + at.height / 2)});
    WaitUntil([&] { return display_.VisibleWindows(kClass).size() == 2; });
    display_.Run({"xdotool", "mousemove", "10", "10"});
    WaitUntil([&] { return display_.VisibleWindows(kClass).size() == 1; });

    FromIconMenu(icon, kRestore);
    const unsigned long window = WaitForWindow();
    EXPECT_EQ(display_.Title(window), kCaption);
    WaitUntilCentred(window);
    const WindowGeometry g = display_.Geometry(window);
    EXPECT_EQ(g.width, kClientWidth);
    EXPECT_EQ(g.height, kClientHeight);

    FromIconMenu(icon, kHide);
    WaitForNoWindow();
    EXPECT_EQ(display_.VisibleWindows(kClass), std::vector<unsigned long>{icon});

    // hiding what is hidden changes nothing
    FromIconMenu(icon, kHide);
    FromIconMenu(icon, kExit);
    const Transcript run = program->Wait();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dialogLines(run.err), std::vector<std::string>{});
    EXPECT_EQ(Icon(), 0u);
}

TEST_F(NotifyDockDesktop, TheWindowsMenuAndButtonsActLikeTheIconsMenu) {
    auto program = Start();
    const unsigned long icon = WaitForIcon();
    ClickIcon(icon, 2);  // a double click restores
    unsigned long window = WaitForWindow();
    WaitUntilCentred(window);  // a click lands where the window will be

    FromWindowMenu(window, kRestore);  // already shown: stays shown
    window = WaitForWindow();
    WaitUntilCentred(window);
    FromWindowMenu(window, kHide);
    WaitForNoWindow();

    ClickIcon(icon, 2);
    window = WaitForWindow();
    WaitUntilCentred(window);
    ClickInWindow(window, kHideButtonX, kButtonsY);
    WaitForNoWindow();
    EXPECT_NE(Icon(), 0u);

    ClickIcon(icon, 2);
    window = WaitForWindow();
    WaitUntilCentred(window);
    FromWindowMenu(window, kExit);
    EXPECT_EQ(program->Wait().exitCode, 0);
}

TEST_F(NotifyDockDesktop, TheExitButtonEndsTheProgram) {
    auto program = Start();
    const unsigned long icon = WaitForIcon();
    ClickIcon(icon, 2);
    const unsigned long window = WaitForWindow();
    WaitUntilCentred(window);  // a click lands where the window will be
    ClickUntilEnded(*program, window, kExitButtonX, kButtonsY);
    EXPECT_EQ(program->Wait().exitCode, 0);
    EXPECT_EQ(Icon(), 0u);
}

TEST_F(NotifyDockDesktop, ASecondCopyIsRefusedAndAStartAfterAKillSucceeds) {
    auto first = Start();
    const unsigned long icon = WaitForIcon();

    const Transcript second = runRedirected(programPath("NotifyDock"), "");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(dialogLines(second.err),
              std::vector<std::string>{"dialog message-box caption=\"Notifydock\" "
                                       "text=\"Другой экземпляр приложения уже работает!\" icon=none buttons=ok"});
    EXPECT_EQ(display_.VisibleWindows(kClass), std::vector<unsigned long>{icon});
    EXPECT_TRUE(TaskList().empty());
    EXPECT_TRUE(first->Running());

    first->Signal(SIGKILL);
    EXPECT_EQ(first->Wait().exitCode, 128 + SIGKILL);
    WaitUntil([&] { return Icon() == 0; });
    auto third = Start();
    const unsigned long again = WaitForIcon();
    FromIconMenu(again, kExit);
    const Transcript run = third->Wait();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dialogLines(run.err), std::vector<std::string>{});
}

class NotifyDockWithoutNotificationArea : public NotifyDockDesktop {
protected:
    NotifyDockWithoutNotificationArea() : NotifyDockDesktop(false) {}
};

TEST_F(NotifyDockWithoutNotificationArea, SaysSoOnceAndShowsTheWindow) {
    auto program = Start();
    const unsigned long window = WaitForWindow();
    EXPECT_EQ(display_.Title(window), kCaption);
    // restored from the minimised start, which the window manager may animate
    WaitUntilCentred(window);
    ClickUntilEnded(*program, window, kExitButtonX, kButtonsY);
    const Transcript run = program->Wait();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dialogLines(run.err),
              std::vector<std::string>{"dialog message-box caption=\"SingleApp\" text=\"На рабочем столе нет области "
                                       "уведомлений: значок программы не может быть показан, окно остается на "
                                       "экране\" icon=warning buttons=ok"});
}
}  // namespace
