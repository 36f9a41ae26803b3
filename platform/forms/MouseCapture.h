#pragma once
// The control that holds the mouse: from a press until its release, the
// moves and the release go to it wherever the mouse is. The loop lets go of
// the mouse when a handler fails, so a press whose release never comes (the
// box shown for the failure took it) ends there and then.
class TControl;

void SetCaptureControl(TControl* control);
TControl* GetCaptureControl();
// Ends the capture after a press that will see no release: the control that
// held the mouse hears MouseCaptureLost.
void CancelCapture();
// Ends the capture as a release does.
void ReleaseCapture();
// A control goes away: it no longer holds the mouse.
void CaptureForget(const TControl* control);
