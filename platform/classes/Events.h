#pragma once
// Event types of the window layer and the binding of handlers to methods.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/system/SysUtils.h"

class TObject {
public:
    TObject() = default;
    // A copy is an object of its own, with a life of its own.
    TObject(const TObject&) {}
    TObject& operator=(const TObject&) { return *this; }
    virtual ~TObject() {
        if (life_) life_->store(false, std::memory_order_release);
    }
    // The class's own name, as a program asks for it ("TImage").
    virtual String ClassName() const { return "TObject"; }

    // True while the object exists; what may outlive it (a handler bound to
    // it) holds this to know.
    std::shared_ptr<const std::atomic<bool>> Life() const {
        std::call_once(lifeOnce_, [this] { life_ = std::make_shared<std::atomic<bool>>(true); });
        return life_;
    }

private:
    mutable std::once_flag lifeOnce_;
    mutable std::shared_ptr<std::atomic<bool>> life_;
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
// It is bound to its object and dropped with it: once the object is destroyed,
// calling the handler does nothing (and gives an empty result), so an event
// that outlives the object (the application's OnIdle, a thread's OnTerminate)
// never reaches a window that is gone.
template <class C, class R, class... A> auto Handler(C* self, R (C::*method)(A...)) {
    return [self, method, life = self->Life()](A... args) -> R {
        if (!life->load(std::memory_order_acquire)) return R();
        return (self->*method)(args...);
    };
}
