/*
 * Builds the edit box and the static text on Qt widgets. Each constructor creates its widget and
 * stores it as the control's handle, and the other methods fetch that handle to work on it. The
 * edit's text and read-only state live in the widget alone, so they are read back from there.
 */
#include "platform/forms/Edit.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/forms/Application.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/WidgetGround.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// These casts are unchecked and rely on the constructors below storing exactly these widget types.
QLineEdit* LineOf(QWidget* handle) { return static_cast<QLineEdit*>(handle); }
QLabel* LabelOf(QWidget* handle) { return static_cast<QLabel*>(handle); }
}  // namespace

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    auto* line = new QLineEdit;
    // Qt sends textChanged for changes made by the program too, so SetText with a different text
    // also runs OnChange.
    QObject::connect(line, &QLineEdit::textChanged, [this] {
        Application->Dispatch([this] {
            if (OnChange) OnChange(this);
        });
    });
    // Enter in an edit box presses its window's default button.
    QObject::connect(line, &QLineEdit::returnPressed, [this] { Application->Dispatch([this] { PressDefaultButton(this); }); });
    FormsNative::SetHandle(*this, line);
    // Setting the field directly does not call ColorChanged, so the ground is painted by hand on
    // the next line.
    color_ = clWindow;
    PaintGround(line, QPalette::Base, color_);
    SetBounds(0, 0, 121, 21);
    TabStop = true;
}

String TEdit::Text() const { return FromQt(LineOf(FormsNative::Handle(*this))->text()); }

void TEdit::SetText(const String& text) { LineOf(FormsNative::Handle(*this))->setText(ToQt(text)); }

void TEdit::SetMaxLength(int length) {
    maxLength_ = length;
    // Zero or a negative length means no limit of the program's own; Qt then gets 32767, its usual
    // maximum for a line edit.
    LineOf(FormsNative::Handle(*this))->setMaxLength(length > 0 ? length : 32767);
}

bool TEdit::ReadOnly() const { return LineOf(FormsNative::Handle(*this))->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { LineOf(FormsNative::Handle(*this))->setReadOnly(readOnly); }

void TEdit::ColorChanged() {
    PaintGround(FormsNative::Handle(*this), QPalette::Base, Color());
    TWinControl::ColorChanged();
}

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    auto* label = new QLabel;
    // Otherwise Qt would guess the format and could show a caption with tags in it as rich text.
    label->setTextFormat(Qt::PlainText);
    FormsNative::SetHandle(*this, label);
    // Needs the handle set just above, since it works on the label.
    SetAlignment(taLeftJustify);
    SetBounds(0, 0, 65, 17);
}

void TStaticText::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    const Qt::Alignment across = alignment == taCenter ? Qt::AlignHCenter
                                 : alignment == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    LabelOf(FormsNative::Handle(*this))->setAlignment(across | Qt::AlignTop);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
    borderStyle_ = style;
    QLabel* label = LabelOf(FormsNative::Handle(*this));
    label->setFrameStyle(style == sbsSunken ? QFrame::Panel | QFrame::Sunken
                         : style == sbsSingle ? QFrame::Box | QFrame::Plain
                                              : QFrame::NoFrame);
    label->setLineWidth(1);
}

void TStaticText::CaptionChanged() { LabelOf(FormsNative::Handle(*this))->setText(ToQt(Caption())); }

void TStaticText::ColorChanged() {
    // A label's ground is the Window colour role, while the edit box paints its field with Base.
    PaintGround(FormsNative::Handle(*this), QPalette::Window, Color());
    TWinControl::ColorChanged();
}
