/*
 * Wraps Qt's tray icon. An activation becomes a TTrayIconMessage and goes through Application's
 * Dispatch to UserAction, which restores the application or opens the menu. Changes of visibility
 * and of Hide both end in Apply, which sets the icon and Application's HideMinimized together;
 * that flag belongs to the whole application, so it follows the icon that applied last.
 */
#include "platform/shell/TrayIcon.h"

#include <QCursor>
#include <QMetaObject>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PopupMenu.h"
#include "platform/graphics/internal/GraphicsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
const char* const kNoNotificationArea =
    "На рабочем столе нет области уведомлений: значок программы не может быть показан, окно остается на экране";

TTrayIconMessage MessageOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger: return imClick;
        case QSystemTrayIcon::DoubleClick: return imDoubleClick;
        case QSystemTrayIcon::Context: return imRightClick;
        default: return imNone;
    }
}

// Said once a process, however many icons try.
void SayThereIsNoNotificationArea() {
    static bool said = false;
    if (said) return;
    // Set before the box opens, so an icon shown while the box is up does not bring a second one.
    said = true;
    MessageBoxA(nullptr, kNoNotificationArea, Application->Title().c_str(), MB_OK | MB_ICONWARNING);
}
}  // namespace

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner), handle_(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(handle_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        Application->Dispatch([&] { UserAction(MessageOf(reason)); });
    });
    icon_.OnChange = [this] { handle_->setIcon(QPixmap::fromImage(GraphicsNative::Image(icon_))); };
}

TTrayIcon::~TTrayIcon() {
    handle_->hide();
    // Only an icon whose own settings could have raised the flag lowers it.
    if (Application && visible_ && hide_) Application->HideMinimized = false;
}

void TTrayIcon::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible_ && !QSystemTrayIcon::isSystemTrayAvailable()) {
        SayThereIsNoNotificationArea();
        // Once the loop runs, the window a minimised start would have hidden shows.
        QMetaObject::invokeMethod(handle_.get(), [] { Application->Restore(); }, Qt::QueuedConnection);
    }
    // Without a notification area this lowers HideMinimized, though visible_ stays true: a
    // minimised application must not leave the task bar with no icon to bring it back.
    Apply();
}

void TTrayIcon::SetHint(const String& hint) {
    hint_ = hint;
    handle_->setToolTip(ToQt(hint));
}

void TTrayIcon::SetHide(bool hide) {
    hide_ = hide;
    Apply();
}

void TTrayIcon::Apply() {
    const bool shown = visible_ && QSystemTrayIcon::isSystemTrayAvailable();
    handle_->setVisible(shown);
    Application->HideMinimized = shown && hide_;
}

void TTrayIcon::Restore() { Application->Restore(); }

void TTrayIcon::UserAction(TTrayIconMessage message) {
    // Checked first, so that RestoreOn or PopupMenuOn set to imNone turns that reaction off
    // instead of matching each activation MessageOf does not know.
    if (message == imNone) return;
    // Restoring first: the window it activates would close a menu already open.
    if (message == RestoreOn) Restore();
    if (message == PopupMenuOn && PopupMenu) {
        const QPoint at = QCursor::pos();
        PopupMenu->Popup(at.x(), at.y());
    }
}
