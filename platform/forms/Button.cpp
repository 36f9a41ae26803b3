#include "platform/forms/Button.h"

#include <QMouseEvent>
#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/forms/SurfaceWidget.h"
#include "platform/graphics/QtBridge.h"

namespace {
constexpr int kDefaultWidth = 75, kDefaultHeight = 25;

// Qt's button, telling the control of its mouse buttons too.
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(TButton& button) : button_(button) {
        connect(this, &QPushButton::clicked, [this] { Application->Dispatch([this] { button_.Click(); }); });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QPushButton::mousePressEvent(event);
        Forward(event, [this](TMouseButton b, TShiftState s, int x, int y) { button_.MouseDown(b, s, x, y); });
    }
    // The control hears the release before the click, which may free it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        Forward(event, [this](TMouseButton b, TShiftState s, int x, int y) { button_.MouseUp(b, s, x, y); });
        QPushButton::mouseReleaseEvent(event);
    }

private:
    template <class F> void Forward(QMouseEvent* event, F to) {
        const QPoint p = event->position().toPoint();
        const TMouseButton button = ButtonOf(event->button());
        const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
        Application->Dispatch([&] { to(button, shift, p.x(), p.y()); });
    }

    TButton& button_;
};
}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetHandle(new ButtonWidget(*this));
    SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
    TabStop = true;
}

void TButton::CaptionChanged() { static_cast<QPushButton*>(Handle())->setText(ToQt(Caption())); }
