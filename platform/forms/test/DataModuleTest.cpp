// Data modules: created after the main form, their components reach the
// forms created before them once they exist.
#include <gtest/gtest.h>

#include "platform/forms/Application.h"
#include "platform/forms/DataModule.h"
#include "platform/forms/Form.h"

namespace {
// Checks that a form can ask for a data module that does not exist yet. The form's constructor
// hands WhenCreated the global module pointer and a callback; the callback runs after the module's
// OnCreate, or at once if the module is already there. The tests read the order of these events
// from steps, which they clear first, and set the global pointers back to null at the end.
std::vector<String> steps;

class TProbeModule : public TDataModule {
public:
    explicit TProbeModule(TComponent* owner) : TDataModule(owner) {
        Part = new TComponent(this);
        steps.push_back("module constructed");
        // Assigned inside the constructor, so the handler is in place when CreateForm calls it
        // afterwards.
        OnCreate = [](TObject*) { steps.push_back("module OnCreate"); };
        OnDestroy = [](TObject*) { steps.push_back("module OnDestroy"); };
    }
    TComponent* Part;
};
TProbeModule* ProbeModule = nullptr;

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* owner) : TForm(owner) {
        // The callback reads ProbeModule when it runs, not now: at this point the pointer may
        // still be null.
        WhenCreated(this, ProbeModule, [this] {
            Reached = ProbeModule->Part;
            steps.push_back("form bound");
        });
    }
    TComponent* Reached = nullptr;
};
TProbeForm* ProbeForm = nullptr;

TEST(DataModule, AFormCreatedBeforeTheModuleIsBoundOnceTheModuleExists) {
    steps.clear();
    Application->CreateForm(ProbeForm);
    EXPECT_EQ(ProbeForm->Reached, nullptr);
    Application->CreateForm(ProbeModule);
    EXPECT_EQ(ProbeForm->Reached, ProbeModule->Part);
    EXPECT_EQ(steps, (std::vector<String>{"module constructed", "module OnCreate", "form bound"}));

    // A form made once the module exists is bound at once.
    TProbeForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(second->Reached, ProbeModule->Part);

    Free(ProbeModule);
    EXPECT_EQ(steps.back(), "module OnDestroy");
    // Needed by the next test, whose form has to find no module when its constructor runs.
    ProbeModule = nullptr;
    Free(second);
    Free(ProbeForm);
    ProbeForm = nullptr;
}

TEST(DataModule, AFormThatIsGoneBeforeTheModuleIsNotBound) {
    steps.clear();
    Application->CreateForm(ProbeForm);
    // The waiting callback holds this form's address; running it later would write Reached into
    // freed memory.
    Free(ProbeForm);
    ProbeForm = nullptr;
    Application->CreateForm(ProbeModule);
    EXPECT_EQ(steps, (std::vector<String>{"module constructed", "module OnCreate"}));
    Free(ProbeModule);
    ProbeModule = nullptr;
}
}  // namespace
