#pragma once
// Controls: a place on a parent window, visibility, caption, colour, font,
// mouse events. Graphic controls draw on their parent's surface; windowed
// controls (WinControl.h) have windows of their own.
#include <memory>
#include <set>

#include "platform/classes/Component.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"

class TPopupMenu;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TCursor {
    crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
    crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
    crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19,
    crHelp = -20, crHandPoint = -21, crSizeAll = -22
};

enum TDragMode { dmManual, dmAutomatic };

// The parent's edges a control keeps its distance to when the parent resizes;
// with neither of two opposite edges it keeps its place in proportion.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = std::set<TAnchorKind>;
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    String ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TRect BoundsRect() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    const TAnchors& Anchors() const { return anchors_; }
    void SetAnchors(const TAnchors& anchors);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The control's own font, or its parent's while ParentFont holds.
    const TFont& Font() const;
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // The tool tip shown while the mouse rests over the control (the part
    // before a "|"; the part after it is the long hint), when ShowHint holds.
    String Hint;
    // While ParentShowHint holds (the default), ShowHint is the parent's;
    // setting ShowHint clears it.
    bool ShowHint() const;
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }
    // Opens on a right click; without one, the nearest parent's opens.
    TPopupMenu* PopupMenu = nullptr;

    TDragMode DragMode = dmManual;
    TCursor DragCursor = crDrag;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // Marks the control for repainting.
    virtual void Invalidate();
    // Repaints at once.
    virtual void Repaint();

    // What the window layer calls, and tests call like it, for mouse input in
    // the control's coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // The mouse was let go while a press lasted (a handler failed): the press
    // ends without its release.
    virtual void MouseCaptureLost() {}

    // Point conversions between the control and its form's client area.
    TPoint ClientToParentForm(TPoint p) const;

protected:
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void CaptionChanged() {}
    virtual void ColorChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void CursorChanged() {}
    // Parent's font changed while ParentFont holds.
    void ParentFontChanged();

    TColor color_ = clBtnFace;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    TRect bounds_;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    // The bounds and the parent's client size the anchors measure from.
    TRect anchorBounds_;
    TPoint anchorParentSize_;
    void RecordAnchors();
    // The bounds the anchors give for the parent's client size.
    TRect AnchoredBounds(int parentWidth, int parentHeight) const;
    bool visible_ = true;
    bool enabled_ = true;
    String caption_;
    TFont font_;
    bool parentFont_ = true;
    TCursor cursor_ = crDefault;
    bool showHint_ = false;
    bool parentShowHint_ = true;
};

// The parts of a hint "short|long"; a hint without a bar is both.
String GetShortHint(const String& hint);
String GetLongHint(const String& hint);

// A control without a window: it paints on its parent's surface, under the
// windowed controls and over what the parent painted itself.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    String ClassName() const override { return "TGraphicControl"; }
    // Draws on the part of the parent's surface the control covers.
    TCanvas* Canvas();
    // Paints the control; its canvas is clipped to the area being painted.
    virtual void Paint() {}

protected:
    void CaptionChanged() override { Invalidate(); }
    void FontChanged() override;

private:
    class Target;
    std::unique_ptr<Target> target_;
    std::unique_ptr<TCanvas> canvas_;
};
