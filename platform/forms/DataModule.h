#pragma once
// A data module: a container of a program's data components, created at
// start like a form (Application->CreateForm) but without a window. Forms
// created before it name its components through WhenCreated, and are bound
// to them once it exists.
#include <functional>

#include "platform/classes/Component.h"

class TDataModule : public TComponent {
public:
    explicit TDataModule(TComponent* owner) : TComponent(owner) {}
    String ClassName() const override { return "TDataModule"; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    // OnCreate, then what waits for the module.
    void AfterConstruction() override;
    void BeforeDestruction() override;
    // True once the module's construction has ended.
    bool Created() const { return created_; }

private:
    bool created_ = false;
    bool destroying_ = false;
};

// Runs `bind` once the data module stored in `module` exists: at once when
// it does, else as soon as its construction ends. Nothing runs for a
// `waiter` (the form doing the binding) that is gone by then.
void WhenCreated(const TObject* waiter, std::function<TDataModule*()> module, std::function<void()> bind);

template <class T> void WhenCreated(const TObject* waiter, T*& module, std::function<void()> bind) {
    WhenCreated(waiter, [&module]() -> TDataModule* { return module; }, std::move(bind));
}
