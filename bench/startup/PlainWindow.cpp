// What a user would write instead of a desklab program, with Qt alone: a
// window of the program's size and title that paints its ground and its
// texts in their fonts. With DESKLAB_EXIT_AFTER_FIRST_FRAME=1 it ends after
// its first painted frame, as the programs do.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowLooks.h"

namespace {
class PlainWindow : public QWidget {
public:
    explicit PlainWindow(const WindowLook& look) : look_(look) {
        setWindowTitle(QString::fromUtf8(look.title));
        resize(look.width, look.height);
        const char* exit = std::getenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
        exitAfterFirstFrame_ = exit && std::strcmp(exit, "1") == 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(look_.ground));
        for (const TextSpot& spot : look_.texts) {
            QFont font(spot.family);
            font.setPixelSize(spot.pixelSize);
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            const QString text = QString::fromUtf8(spot.text);
            painter.drawText(QRect(spot.x, spot.y, width(), height()), Qt::AlignLeft | Qt::AlignTop, text);
        }
        if (exitAfterFirstFrame_) QCoreApplication::exit(0);
    }

private:
    const WindowLook& look_;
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
