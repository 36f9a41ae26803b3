// Forms made with a host live in a window of the host's instead of a
// top-level window of their own.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menus.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Mouse.h"

namespace {

// Hosts its forms in the client area of a frame form.
class TFrameHost : public TFormHost {
public:
    explicit TFrameHost(TForm& frame) : frame_(frame) {}
    QWidget* HostWindowFor(TForm&) override {
        ++asked;
        return FormsNative::Handle(frame_);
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
    QWidget* window = FormsNative::Window(child);
    EXPECT_FALSE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), FormsNative::Handle(frame));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(30, 40, 150, 100));
    EXPECT_EQ(window->window(), FormsNative::Window(frame));
    // its input is its own
    int clicks = 0;
    child.OnClick = [&](TObject*) { ++clicks; };
    Click(FormsNative::Handle(child), {10, 10});
    EXPECT_EQ(clicks, 1);
    // a menu bar keeps it inside the host too, and gives it back there
    child.SetMenu(new TMainMenu(&child));
    EXPECT_FALSE(FormsNative::Window(child)->isWindow());
    EXPECT_EQ(FormsNative::Window(child)->parentWidget(), FormsNative::Handle(frame));
    child.SetMenu(nullptr);
    EXPECT_EQ(FormsNative::Window(child)->parentWidget(), FormsNative::Handle(frame));
    child.Hide();
    EXPECT_FALSE(window->isVisible());
    frame.Hide();
}

TEST(Hosting, AFormMadeWithoutAHostIsATopLevelWindow) {
    TForm form(nullptr);
    EXPECT_TRUE(FormsNative::Window(form)->isWindow());
    EXPECT_EQ(FormsNative::Window(form)->parentWidget(), nullptr);
}

}  // namespace
