/*
 * Keeps the capturing control in a single static pointer, shared by all callers and not owning the
 * control.
 */
#include "platform/forms/MouseCapture.h"

#include "platform/forms/Control.h"

namespace {
TControl*& Captured() {
    static TControl* control = nullptr;
    return control;
}
}  // namespace

void SetCaptureControl(TControl* control) { Captured() = control; }

TControl* GetCaptureControl() { return Captured(); }

void CancelCapture() {
    TControl* control = Captured();
    // Cleared before the call, so a capture set inside MouseCaptureLost is kept.
    Captured() = nullptr;
    if (control) control->MouseCaptureLost();
}

void ReleaseCapture() { Captured() = nullptr; }

void CaptureForget(const TControl* control) {
    if (Captured() == control) Captured() = nullptr;
}
