// Handlers bound to an object's methods, and how they go with the object.
#include <gtest/gtest.h>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"

namespace {

// Counted outside the probes, so a call that reaches a probe already gone
// shows here without reading the probe.
int calls = 0;

class TProbe : public TObject {
public:
    int Twice(int n) {
        ++calls;
        return 2 * n;
    }
    void Idle(TObject*, bool& Done) {
        ++calls;
        // False asks the loop to call again, which makes Application->Idle() return false.
        Done = false;
    }
};

class TIdleForm : public TForm {
public:
    // Application outlives the form and nothing here unhooks the event, so the handler itself must
    // notice that the form is gone.
    explicit TIdleForm(TComponent* owner) : TForm(owner) { Application->OnIdle = Handler(this, &TIdleForm::AppIdle); }
    void AppIdle(TObject*, bool& Done) {
        ++calls;
        Done = false;
    }
};
TIdleForm* IdleForm = nullptr;

TEST(Handler, CallsTheMethodOfItsObjectWithTheArgumentsAndGivesItsResult) {
    calls = 0;
    TProbe probe;
    const std::function<int(int)> twice = Handler(&probe, &TProbe::Twice);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(calls, 1);
}

TEST(Handler, IsDroppedWhenItsObjectIsDestroyed) {
    calls = 0;
    auto* probe = new TProbe;
    const std::function<int(int)> twice = Handler(probe, &TProbe::Twice);
    const TIdleEvent idle = Handler(probe, &TProbe::Idle);
    delete probe;
    // A dropped call gives the result type's zero value, not 42.
    EXPECT_EQ(twice(21), 0);
    // Starts as true, so that a dropped call can be seen to leave it alone.
    bool done = true;
    idle(nullptr, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(calls, 0);
}

TEST(Handler, BoundToACopyLivesWithTheCopy) {
    calls = 0;
    auto* original = new TProbe;
    // Life is asked of the original before it is copied. If the copy shared that life, deleting
    // the original would drop the copy's handler as well and twice(1) would give 0.
    original->Life();
    TProbe copy = *original;
    const std::function<int(int)> twice = Handler(&copy, &TProbe::Twice);
    delete original;
    EXPECT_EQ(twice(1), 2);
    EXPECT_EQ(calls, 1);
}

TEST(Handler, TheIdleEventOfAFormThatIsGoneIsDroppedAndTheLoopMayWait) {
    calls = 0;
    Application->CreateForm(IdleForm);
    EXPECT_FALSE(Application->Idle()) << "the form's handler asks to be called again";
    EXPECT_EQ(calls, 1);
    Free(IdleForm);
    IdleForm = nullptr;
    EXPECT_TRUE(Application->Idle()) << "no handler is left to ask for more";
    EXPECT_EQ(calls, 1);
    // The event belongs to the whole program, so it is cleared for the tests that follow.
    Application->OnIdle = nullptr;
}

}  // namespace
