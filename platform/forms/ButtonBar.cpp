/*
 * Builds a row of flat-laid tool buttons for a bar control. The bar widget calls its owner's
 * layout function at each resize, and that function can use LayOutEvenly to share out the width.
 * Clicks run through Dispatch, and a filter on each button answers its tool tip events.
 */
#include "platform/forms/internal/ButtonBar.h"

#include <QHelpEvent>
#include <QIcon>
#include <QToolButton>
#include <QToolTip>

#include "platform/forms/Application.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
class BarWidget : public QWidget {
public:
    explicit BarWidget(std::function<void()> layOut) : layOut_(std::move(layOut)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Qt sends this event after the widget has its new size, so the function can read width()
        // and height().
        layOut_();
    }

private:
    std::function<void()> layOut_;
};

// Shows a button's tool tip while the bar's ShowHint holds.
class HintFilter : public QObject {
public:
    // The button is the filter's parent and deletes it; bar is held by reference and must outlive
    // the button.
    HintFilter(const TControl& bar, String hint, QObject* parent) : QObject(parent), bar_(bar), hint_(std::move(hint)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        // Asked at each event, so a change of ShowHint works on buttons already made.
        if (bar_.ShowHint())
            QToolTip::showText(help->globalPos(), ToQt(hint_), static_cast<QWidget*>(watched));
        else
            QToolTip::hideText();
        return true;
    }

private:
    const TControl& bar_;
    String hint_;
};
}  // namespace

QWidget* NewButtonBar(std::function<void()> layOut) { return new BarWidget(std::move(layOut)); }

QToolButton* AddBarButton(QWidget& bar, const TControl& owner, const QPixmap& glyph, const String& hint,
                          std::function<void()> click) {
    auto* button = new QToolButton(&bar);
    button->setIcon(QIcon(glyph));
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(new HintFilter(owner, hint, button));
    QObject::connect(button, &QToolButton::clicked, [click = std::move(click)] { Application->Dispatch(click); });
    return button;
}

void LayOutEvenly(const QWidget& bar, const std::vector<QToolButton*>& shown) {
    const int count = int(shown.size());
    const int width = bar.width(), height = bar.height();
    for (int index = 0; index < count; ++index) {
        // Multiplying before dividing leaves no gaps: 100 pixels for three buttons give edges 0,
        // 33, 66 and 100, the last button taking the spare pixel. An empty list never reaches the
        // division.
        const int left = index * width / count, right = (index + 1) * width / count;
        shown[size_t(index)]->setGeometry(left, 0, right - left, height);
    }
}
