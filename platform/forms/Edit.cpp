#include "platform/forms/Edit.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/forms/Application.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/WidgetGround.h"
#include "platform/graphics/QtBridge.h"

namespace {
QLineEdit* LineOf(QWidget* handle) { return static_cast<QLineEdit*>(handle); }
QLabel* LabelOf(QWidget* handle) { return static_cast<QLabel*>(handle); }
}  // namespace

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    auto* line = new QLineEdit;
    QObject::connect(line, &QLineEdit::textChanged, [this] {
        Application->Dispatch([this] {
            if (OnChange) OnChange(this);
        });
    });
    // Enter in an edit box presses its window's default button.
    QObject::connect(line, &QLineEdit::returnPressed, [this] { Application->Dispatch([this] { PressDefaultButton(this); }); });
    SetHandle(line);
    color_ = clWindow;
    PaintGround(line, QPalette::Base, color_);
    SetBounds(0, 0, 121, 21);
    TabStop = true;
}

String TEdit::Text() const { return FromQt(LineOf(Handle())->text()); }

void TEdit::SetText(const String& text) { LineOf(Handle())->setText(ToQt(text)); }

void TEdit::SetMaxLength(int length) {
    maxLength_ = length;
    LineOf(Handle())->setMaxLength(length > 0 ? length : 32767);
}

bool TEdit::ReadOnly() const { return LineOf(Handle())->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { LineOf(Handle())->setReadOnly(readOnly); }

void TEdit::ColorChanged() {
    PaintGround(Handle(), QPalette::Base, Color());
    TWinControl::ColorChanged();
}

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    SetHandle(label);
    SetAlignment(taLeftJustify);
    SetBounds(0, 0, 65, 17);
}

void TStaticText::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    const Qt::Alignment across = alignment == taCenter ? Qt::AlignHCenter
                                 : alignment == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    LabelOf(Handle())->setAlignment(across | Qt::AlignTop);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
    borderStyle_ = style;
    QLabel* label = LabelOf(Handle());
    label->setFrameStyle(style == sbsSunken ? QFrame::Panel | QFrame::Sunken
                         : style == sbsSingle ? QFrame::Box | QFrame::Plain
                                              : QFrame::NoFrame);
    label->setLineWidth(1);
}

void TStaticText::CaptionChanged() { LabelOf(Handle())->setText(ToQt(Caption())); }

void TStaticText::ColorChanged() {
    PaintGround(Handle(), QPalette::Window, Color());
    TWinControl::ColorChanged();
}
