/*
 * Keeps ownership and lifetime in step: a component joins its owner's list when constructed and
 * leaves it when destroyed.
 */
#include "platform/classes/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Must come first, while components_ still exists for the children's destructors to erase
    // themselves from.
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) Free(components_.back());  // each removes itself
}

void Free(TComponent* component) {
    if (!component) return;
    component->BeforeDestruction();
    delete component;
}
