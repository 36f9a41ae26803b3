#pragma once
// Windowed controls: each has a window of its own, holds child controls and
// lays out the aligned ones. Surface windows (forms, panels) also keep their
// pixels, on which their graphic children draw.
#include <vector>

#include "platform/forms/Control.h"
#include "platform/graphics/Dib.h"

class InputBridge;
class QWidget;
class SurfaceWidget;

using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    String ClassName() const override { return "TWinControl"; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    int ControlCount() const { return int(controls_.size()); }

    bool Focused() const;
    void SetFocus();
    int TabOrder = 0;
    bool TabStop = false;

    // The control takes the focus from another control of its form (OnEnter)
    // or gives it to one (OnExit); the window going and coming back moves nothing.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // A key went down or up while the control had the focus. A handler that
    // sets Key to 0 takes the key: the control does nothing more with it.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    // A character was typed (one byte of the run time's character set). A
    // handler may change it, or set it to 0 to swallow it.
    TKeyPressEvent OnKeyPress;

    // What the window layer calls, and tests call like it, for the keys and
    // the focus of the control's window.
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyUp(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();

    void Invalidate() override;
    void Repaint() override;
    // Lays the aligned children out in the client area again.
    void Realign();

    // The surface's pixels; null for windows that draw themselves.
    Dib* SurfacePixels();
    // Where the surface may be drawn on now: the area being repainted while a
    // repaint runs, the whole surface otherwise.
    TRect SurfaceClip() const;
    // Marks an area of the surface to be painted afresh.
    void InvalidateSurface(const TRect& r);
    // An area of the surface was drawn on: it goes to the screen.
    void SurfaceChanged(const TRect& r);
    // Paints the stale parts of the surface now.
    void PaintStale();

    // For the window layer: repaints r of the surface (background, the
    // window's own painting, the graphic children).
    void PaintSurface(const TRect& r);
    // For the window layer: the graphic child under p, if any.
    TControl* ControlAt(TPoint p) const;

protected:
    // Paints the window's own content on its surface (forms call OnPaint here).
    virtual void PaintWindow(TCanvas&) {}
    // The surface's canvas, for the window's own painting.
    TCanvas* SurfaceCanvas();

    void BoundsChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    void CursorChanged() override;
    void ColorChanged() override;
    // The widget's geometry follows the bounds (forms override: their frame is the window manager's).
    virtual void ApplyBounds();
    // The part of the client area the aligned children share (panels keep their bevels).
    virtual TRect AlignArea() const { return ClientRect(); }
    // A child control came or went (tool bars lay their buttons out again).
    virtual void ControlsChanged() {}

private:
    friend class TControl;
    friend class SurfaceWidget;
    friend struct FormsNative;
    // The control's window (platform/forms/internal/FormsNative.h reaches it).
    QWidget* Handle() const;
    // The subclass gives the control its window; SurfaceWidget windows get a surface.
    void SetHandle(QWidget* widget);
    // Where child windows go, at client coordinates: the window itself, or
    // the part of it inside its frame.
    virtual QWidget* ClientHandle() const { return Handle(); }
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);

    // The window goes with its control, cut off from it at once (DisposeWidget).
    void DisposeWindow();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<TControl*> controls_;
};
