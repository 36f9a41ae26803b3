#pragma once
// Event types of the window layer and the binding of handlers to methods.
#include <functional>

#include "platform/system/SysUtils.h"

class TObject {
public:
    virtual ~TObject() = default;
    // The class's own name, as a program asks for it ("TImage").
    virtual String ClassName() const { return "TObject"; }
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// Which keys and mouse buttons are held.
class TShiftState {
public:
    TShiftState() = default;
    TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (TShiftFlag f : flags) bits_ |= 1u << f;
    }
    bool Contains(TShiftFlag f) const { return bits_ & (1u << f); }
    TShiftState& operator<<(TShiftFlag f) {
        bits_ |= 1u << f;
        return *this;
    }
    bool operator==(const TShiftState&) const = default;

private:
    unsigned bits_ = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// A handler calling a method of a window: OnClick = Handler(this, &TForm1::Button1Click).
template <class C, class R, class... A> auto Handler(C* self, R (C::*method)(A...)) {
    return [self, method](A... args) { return (self->*method)(args...); };
}
