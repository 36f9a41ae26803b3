/*
 * Ties a Qt push button to its control: Qt's clicked signal runs Click through Dispatch, which
 * passes any modal result to the form before OnClick.
 */
#include "platform/forms/Button.h"

#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kDefaultWidth = 75, kDefaultHeight = 25;

// Qt's button; the mouse reaches the control through the input bridge.
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(TButton& button) : button_(button) {
        connect(this, &QPushButton::clicked, [this] { Application->Dispatch([this] { button_.Click(); }); });
    }

private:
    TButton& button_;
};
}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    FormsNative::SetHandle(*this, new ButtonWidget(*this));
    SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
    TabStop = true;
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    // The state is kept twice: PressDefaultButton reads default_, and Qt goes by the widget's own
    // flag.
    static_cast<QPushButton*>(FormsNative::Handle(*this))->setDefault(isDefault);
}

void TButton::Click() {
    // The nearest enclosing form takes the result, and the search ends there. As this comes before
    // OnClick, the handler can still change the form's result.
    if (ModalResult != mrNone)
        for (TControl* c = this; c; c = c->Parent())
            if (auto* form = dynamic_cast<TForm*>(c)) {
                form->SetModalResult(ModalResult);
                break;
            }
    TWinControl::Click();
}

void TButton::CaptionChanged() { static_cast<QPushButton*>(FormsNative::Handle(*this))->setText(ToQt(Caption())); }
