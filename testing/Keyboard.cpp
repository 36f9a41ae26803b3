#include "testing/Keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/forms/WinControl.h"
#include "platform/forms/internal/FormsNative.h"

void SendKey(QWidget* window, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(window, &release);
}

namespace {

QString TextOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
        case Qt::Key_Return: case Qt::Key_Enter: return "\r";
        case Qt::Key_Escape: return QString(QChar(0x1B));
        case Qt::Key_Backspace: return QString(QChar(0x08));
        case Qt::Key_Tab: return "\t";
        default: break;
    }
    if (modifiers & Qt::ControlModifier) return {};
    if (qtKey >= 0x20 && qtKey < 0x7F) return QString(QChar(qtKey)).toLower();
    return {};
}
}  // namespace

QWidget* KeyTarget(TWinControl* control) {
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    return control ? FormsNative::Handle(*control) : nullptr;
}

void PressKey(int qtKey, Qt::KeyboardModifiers modifiers, TWinControl* control) {
    if (QWidget* target = KeyTarget(control)) SendKey(target, qtKey, TextOf(qtKey, modifiers), modifiers);
}

void TypeText(const String& text, TWinControl* control) {
    for (const QChar c : QString::fromStdString(text)) {
        QWidget* target = KeyTarget(control);
        if (!target) return;
        const int key = c.isLetterOrNumber() && c.unicode() < 0x80 ? c.toUpper().unicode()
                        : c == ' '                                 ? Qt::Key_Space
                        : c == '\n'                                ? Qt::Key_Return
                        : c.unicode() < 0x80                       ? c.unicode()
                                                                   : int(Qt::Key_unknown);
        SendKey(target, key, c == '\n' ? QString("\r") : QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}
