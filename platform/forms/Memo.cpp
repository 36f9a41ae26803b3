/*
 * Keeps a native plain-text editor and a list of lines in step, in both directions. A change to
 * the list goes through LinesChanged into the editor, and a change of the editor's text goes
 * through Typed back into the list. The following_ flag marks the second path, so the list's own
 * change notice does not write the text back into the editor.
 */
#include "platform/forms/Memo.h"

#include <QPlainTextEdit>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/WidgetGround.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
QPlainTextEdit* EditorOf(QWidget* handle) { return static_cast<QPlainTextEdit*>(handle); }

// Line breaks go between lines only: "a" and "b" give "a\nb". An empty list and a single empty
// line both give empty text.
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
    FormsNative::SetHandle(*this, editor);
    lines_.OnChange = [this](TObject*) { LinesChanged(); };
    QObject::connect(editor, &QPlainTextEdit::textChanged, [this] { Application->Dispatch([this] { Typed(); }); });
    color_ = clWindow;
    PaintGround(editor, QPalette::Base, color_);
    SetBounds(0, 0, 185, 89);
    TabStop = true;
}

TMemo::~TMemo() { lines_.OnChange = nullptr; }

String TMemo::Text() const { return FromQt(EditorOf(FormsNative::Handle(*this))->toPlainText()); }

void TMemo::SetText(const String& text) { EditorOf(FormsNative::Handle(*this))->setPlainText(ToQt(text)); }

bool TMemo::ReadOnly() const { return EditorOf(FormsNative::Handle(*this))->isReadOnly(); }
void TMemo::SetReadOnly(bool readOnly) { EditorOf(FormsNative::Handle(*this))->setReadOnly(readOnly); }

void TMemo::LinesChanged() {
    if (following_) return;
    const QString text = ToQt(Joined(lines_));
    // Equal text is left alone, since setPlainText would reset the cursor and the undo history.
    if (EditorOf(FormsNative::Handle(*this))->toPlainText() != text) EditorOf(FormsNative::Handle(*this))->setPlainText(text);
}

void TMemo::Typed() {
    following_ = true;
    lines_.SetText(Text());
    following_ = false;
}

void TMemo::ColorChanged() {
    PaintGround(FormsNative::Handle(*this), QPalette::Base, Color());
    TWinControl::ColorChanged();
}
