#include "platform/forms/Memo.h"

#include <QPlainTextEdit>

#include "platform/forms/Application.h"
#include "platform/forms/WidgetGround.h"
#include "platform/graphics/QtBridge.h"

namespace {
QPlainTextEdit* EditorOf(QWidget* handle) { return static_cast<QPlainTextEdit*>(handle); }

String Joined(const TStrings& lines) {
    String text;
    for (int i = 0; i < lines.Count(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}
}  // namespace

TMemo::TMemo(TComponent* owner) : TWinControl(owner), Lines(&lines_) {
    auto* editor = new QPlainTextEdit;
    editor->setTabChangesFocus(true);  // Tab goes on to the next control, as in any other box
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetHandle(editor);
    lines_.OnChange = [this](TObject*) { LinesChanged(); };
    QObject::connect(editor, &QPlainTextEdit::textChanged, [this] { Application->Dispatch([this] { Typed(); }); });
    color_ = clWindow;
    PaintGround(editor, QPalette::Base, color_);
    SetBounds(0, 0, 185, 89);
    TabStop = true;
}

TMemo::~TMemo() { lines_.OnChange = nullptr; }

String TMemo::Text() const { return FromQt(EditorOf(Handle())->toPlainText()); }

void TMemo::SetText(const String& text) { EditorOf(Handle())->setPlainText(ToQt(text)); }

bool TMemo::ReadOnly() const { return EditorOf(Handle())->isReadOnly(); }
void TMemo::SetReadOnly(bool readOnly) { EditorOf(Handle())->setReadOnly(readOnly); }

void TMemo::LinesChanged() {
    if (following_) return;
    const QString text = ToQt(Joined(lines_));
    if (EditorOf(Handle())->toPlainText() != text) EditorOf(Handle())->setPlainText(text);
}

void TMemo::Typed() {
    following_ = true;
    lines_.SetText(Text());
    following_ = false;
}

void TMemo::ColorChanged() {
    PaintGround(Handle(), QPalette::Base, Color());
    TWinControl::ColorChanged();
}
