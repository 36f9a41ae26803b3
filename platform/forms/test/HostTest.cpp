// Forms made with a host live in a window of the host's instead of a
// top-level window of their own.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menus.h"
#include "testing/Mouse.h"

namespace {

// Hosts its forms in the client area of a frame form.
class TFrameHost : public TFormHost {
public:
    explicit TFrameHost(TForm& frame) : frame_(frame) {}
    QWidget* HostWindowFor(TForm&) override {
        ++asked;
        return frame_.Handle();
    }
    int asked = 0;

private:
    TForm& frame_;
};

TEST(Hosting, AFormMadeWithAHostLivesInsideTheHostsWindow) {
    TForm frame(nullptr);
    frame.SetClientSize(400, 300);
    TFrameHost host(frame);
    TForm child(nullptr, &host);
    EXPECT_EQ(host.asked, 1);
    child.SetBounds(30, 40, 158, 127);  // 150 × 100 inside the frame the host draws
    child.SetBorderStyle(bsSingle);
    frame.Show();
    child.Show();
    QWidget* window = child.Window();
    EXPECT_FALSE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), frame.Handle());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(30, 40, 150, 100));
    EXPECT_EQ(window->window(), frame.Window());
    // its input is its own
    int clicks = 0;
    child.OnClick = [&](TObject*) { ++clicks; };
    Click(child.Handle(), {10, 10});
    EXPECT_EQ(clicks, 1);
    // a menu bar keeps it inside the host too, and gives it back there
    child.SetMenu(new TMainMenu(&child));
    EXPECT_FALSE(child.Window()->isWindow());
    EXPECT_EQ(child.Window()->parentWidget(), frame.Handle());
    child.SetMenu(nullptr);
    EXPECT_EQ(child.Window()->parentWidget(), frame.Handle());
    child.Hide();
    EXPECT_FALSE(window->isVisible());
    frame.Hide();
}

TEST(Hosting, AFormMadeWithoutAHostIsATopLevelWindow) {
    TForm form(nullptr);
    EXPECT_TRUE(form.Window()->isWindow());
    EXPECT_EQ(form.Window()->parentWidget(), nullptr);
}

}  // namespace
