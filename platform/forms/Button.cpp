#include "platform/forms/Button.h"

#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/graphics/QtBridge.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    auto* button = new QPushButton;
    QObject::connect(button, &QPushButton::clicked, [this] { Application->Dispatch([this] { Click(); }); });
    SetHandle(button);
    SetBounds(0, 0, 75, 25);
    TabStop = true;
}

void TButton::CaptionChanged() { static_cast<QPushButton*>(Handle())->setText(ToQt(Caption())); }
