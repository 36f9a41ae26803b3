/*
 * Holds back bindings that need a data module not yet built and runs them when its construction
 * ends. WhenCreated binds at once or parks the request in one list shared by all modules;
 * AfterConstruction takes its own module's entries out of that list and runs them.
 */
#include "platform/forms/DataModule.h"

#include <memory>
#include <vector>

#include "platform/forms/Application.h"

namespace {
struct WaitingBinding {
    std::shared_ptr<const std::atomic<bool>> waiterLife;
    std::function<TDataModule*()> module;
    std::function<void()> bind;
};

std::vector<WaitingBinding>& Waiting() {
    static std::vector<WaitingBinding> waiting;
    return waiting;
}
}  // namespace

void WhenCreated(const TObject* waiter, std::function<TDataModule*()> module, std::function<void()> bind) {
    TDataModule* existing = module();
    if (existing && existing->Created()) return bind();
    Waiting().push_back({waiter->Life(), std::move(module), std::move(bind)});
}

void TDataModule::AfterConstruction() {
    if (OnCreate) OnCreate(this);
    // Set before the bindings run, so a WhenCreated for this module made inside one of them binds
    // at once.
    created_ = true;
    // Taken out first: a binding may itself wait for another module.
    std::vector<WaitingBinding> ready;
    auto& waiting = Waiting();
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (!it->waiterLife->load(std::memory_order_acquire)) {
            it = waiting.erase(it);
        } else if (it->module() == this) {
            ready.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Life is checked again because an earlier binding in this loop may have destroyed a later
    // one's waiter.
    for (WaitingBinding& binding : ready)
        if (binding.waiterLife->load(std::memory_order_acquire)) binding.bind();
}

void TDataModule::BeforeDestruction() {
    if (destroying_) return;
    destroying_ = true;
    if (OnDestroy) Application->Dispatch([this] { OnDestroy(this); });
}
