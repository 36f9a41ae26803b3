#pragma once
// The client area of an MDI frame: it holds the child forms in windows of
// their own inside it, gives new children their default places, arranges
// them, and lists them at the end of the frame's window menu.
#include <memory>
#include <vector>

#include "platform/forms/MdiLayout.h"
#include "platform/forms/WinControl.h"

class QMdiArea;
class QMdiSubWindow;
class TForm;
class TMenuItem;

class TMdiClient : public TWinControl {
public:
    explicit TMdiClient(TForm* frame);
    // The children leave with the area: each keeps its own window, hidden.
    ~TMdiClient() override;
    String ClassName() const override { return "TMdiClient"; }

    // The children in the order they opened.
    const std::vector<TForm*>& Children() const { return children_; }
    TForm* ActiveChild() const;
    void Activate(TForm* child);

    // Takes a new child in, in a window of its own at the next default place and size.
    void Adopt(TForm* child);
    // The child leaves the list and the window menu at once.
    void Release(TForm* child);
    // A child's caption or state changed.
    void ChildChanged();

    void Cascade();
    void Tile(TileDirection direction);
    void MinimizeAll();
    void ArrangeIcons();

    // The menu the list of children follows; null for none.
    TMenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(TMenuItem* menu);

    // The area the children lie in, in its own coordinates.
    TRect AreaRect() const;
    // The distance between two cascaded children: a title bar and a frame.
    int CascadeStep() const;

protected:
    void ColorChanged() override;

private:
    friend class TForm;
    // The outer size a child's window adds to its client area.
    static TPoint ChildFrameSize(const QMdiSubWindow* window);
    QMdiArea* Area() const;
    void Place(const std::vector<TForm*>& children, const std::vector<TRect>& places);
    // The children to arrange: those neither minimised nor maximised, the active one last.
    std::vector<TForm*> ArrangedChildren() const;
    void RebuildWindowMenu();
    void Changed();

    TForm* frame_;
    std::vector<TForm*> children_;
    int nextSlot_ = 0;
    TMenuItem* windowMenu_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> listItems_;
};
