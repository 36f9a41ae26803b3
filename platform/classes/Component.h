#pragma once
// Components own the components created with them as owner and free them
// when they are freed themselves, the last created first.
#include <vector>

#include "platform/classes/Events.h"

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    String Name;
    String ClassName() const override { return "TComponent"; }

    // Runs once the constructor of the most derived class has finished.
    virtual void AfterConstruction() {}
    // Runs before the destructors, while every part still exists.
    virtual void BeforeDestruction() {}
    // A window about to close asks the components it owns to keep what is
    // still pending (a data set posts its changes); one that cannot throws,
    // and when the user lets the change go, DropPending discards it.
    virtual void SavePending() {}
    virtual void DropPending() {}

protected:
    // Frees the owned components now (a window does so before its own window goes).
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

// Frees a component the way its owner would: BeforeDestruction, then delete.
void Free(TComponent* component);
