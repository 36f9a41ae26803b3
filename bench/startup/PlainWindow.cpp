// What a user would write instead of a desklab program, with Qt alone: a
// window of the program's size and title that paints its ground and its
// texts in their fonts, with Qt's own widgets where the program has them.
// With DESKLAB_EXIT_AFTER_FIRST_FRAME=1 it ends after its first painted
// frame, as the programs do.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowLooks.h"

namespace {
constexpr int kMenuBarHeight = 19;  // as the platform's

QFont FontOf(const TextSpot& spot) {
    QFont font(spot.family);
    font.setPixelSize(spot.pixelSize);
    font.setBold(spot.style & kBold);
    font.setItalic(spot.style & kItalic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

class PlainWindow : public QWidget {
public:
    explicit PlainWindow(const WindowLook& look) : look_(look), top_(look.menu.empty() ? 0 : kMenuBarHeight) {
        setWindowTitle(QString::fromUtf8(look.title));
        resize(look.width, look.height + top_);
        if (top_) {
            auto* bar = new QMenuBar(this);
            for (const char* caption : look.menu) bar->addMenu(QString::fromUtf8(caption));
            bar->setGeometry(0, 0, look.width, kMenuBarHeight);
        }
        for (const TextSpot& spot : look.texts) {
            QWidget* widget = nullptr;
            const QString text = QString::fromUtf8(spot.text);
            switch (spot.kind) {
                case Shown::Text: continue;
                case Shown::Button: widget = new QPushButton(text, this); break;
                case Shown::Edit: widget = new QLineEdit(text, this); break;
                case Shown::StaticText: widget = new QLabel(text, this); break;
                case Shown::ScrollBar: widget = new QScrollBar(Qt::Vertical, this); break;
                case Shown::Memo: widget = new QPlainTextEdit(text, this); break;
                case Shown::ToolButton: widget = new QToolButton(this); break;
            }
            widget->setFont(FontOf(spot));
            widget->setGeometry(spot.x, spot.y + top_, spot.width, spot.height);
        }
        const char* exit = std::getenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
        exitAfterFirstFrame_ = exit && std::strcmp(exit, "1") == 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(look_.ground));
        for (const TextSpot& spot : look_.texts) {
            if (spot.kind != Shown::Text) continue;
            painter.setFont(FontOf(spot));
            painter.drawText(QRect(spot.x, spot.y + top_, width(), height()), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromUtf8(spot.text));
        }
        // The children paint in the same pass, before the loop ends.
        if (exitAfterFirstFrame_) QCoreApplication::exit(0);
    }

private:
    const WindowLook& look_;
    const int top_;
    bool exitAfterFirstFrame_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    const WindowLook* look = argc == 2 ? LookOf(argv[1]) : nullptr;
    if (!look) {
        std::fprintf(stderr, "usage: %s <program of the table>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    PlainWindow window(*look);
    window.show();
    return application.exec();
}
