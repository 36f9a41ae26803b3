#pragma once
// An icon in the notification area of the task bar, shown while the program
// runs: a tool tip, a context menu, and a way back for an application that
// has hidden itself there.
#include <memory>

#include "platform/classes/Component.h"
#include "platform/graphics/Icon.h"

class QSystemTrayIcon;
class TPopupMenu;

// What the user does to the icon.
enum TTrayIconMessage { imNone, imClick, imDoubleClick, imRightClick };

class TTrayIcon : public TComponent {
public:
    explicit TTrayIcon(TComponent* owner);
    // The icon leaves the notification area.
    ~TTrayIcon() override;
    String ClassName() const override { return "TTrayIcon"; }

    // Shows the icon. A desktop without a notification area cannot show it:
    // the user is told so once, and the application's window comes back, as
    // otherwise nothing of the program would be left to reach.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const String& Hint() const { return hint_; }
    void SetHint(const String& hint);
    // The picture shown in the notification area.
    TIcon* Icon() { return &icon_; }

    // Opened at the mouse when the user does PopupMenuOn to the icon.
    TPopupMenu* PopupMenu = nullptr;
    TTrayIconMessage PopupMenuOn = imRightClick;
    // Doing RestoreOn to the icon restores the application.
    TTrayIconMessage RestoreOn = imDoubleClick;
    // While set and the icon shows, a minimised application leaves the task bar.
    bool Hide() const { return hide_; }
    void SetHide(bool hide);

    // Brings the application back: its main form shown normal and activated.
    void Restore();

    // For the window layer, and tests acting as the user: the user did this
    // to the icon.
    void UserAction(TTrayIconMessage message);
private:
    friend struct ShellNative;
    // For the window layer and tests: the icon shown.
    QSystemTrayIcon* Handle() const { return handle_.get(); }

    void Apply();

    std::unique_ptr<QSystemTrayIcon> handle_;
    TIcon icon_;
    String hint_;
    bool visible_ = false;
    bool hide_ = false;
};
