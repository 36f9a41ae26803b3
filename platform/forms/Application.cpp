#include "platform/forms/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QWidget>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/forms/Dialogs.h"
#include "platform/forms/DragDrop.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseCapture.h"
#include "platform/forms/TerminationSignal.h"
#include "platform/forms/internal/FormsNative.h"

TApplication* Application = nullptr;

namespace {
const char* const kExitAfterFirstFrame = "DESKLAB_EXIT_AFTER_FIRST_FRAME";

bool ExitsAfterFirstFrame() {
    const char* value = std::getenv(kExitAfterFirstFrame);
    return value && std::strcmp(value, "1") == 0;
}

// Ends the application at the first paint in the main form's window. The
// form itself may never paint (aligned panels can cover it all), so any
// widget of the window counts; the rest of the window paints in the same
// pass, and the frame reaches the screen before the loop looks again.
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(const QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            Application->Terminate();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    const QWidget* window_;
};
}  // namespace

String ExceptionText(const String& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

String DefaultTitle(const String& exePath) {
    String name = exePath.substr(exePath.find_last_of('/') + 1);
    if (const auto dot = name.find_last_of('.'); dot != String::npos && dot > 0) name.erase(dot);
    for (size_t i = 1; i < name.size(); ++i) name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), qt_(std::make_unique<QApplication>(argc, argv)) {
    title_ = DefaultTitle(argc > 0 && argv[0] ? argv[0] : "");
    qt_->setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    DestroyComponents();  // the forms go while the window system still runs
    // and so do the windows of controls freed by handlers, waiting for their end
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    // The platform registers no start-up hooks of its own.
}

void TApplication::AdoptForm(TComponent* component) {
    if (auto* form = dynamic_cast<TForm*>(component); form && !mainForm_) mainForm_ = form;
}

void TApplication::FormDestroyed(const TForm* form) {
    if (form == mainForm_) mainForm_ = nullptr;
}

void TApplication::SetTitle(const String& title) {
    title_ = title;
    for (TComponent* c : Components())
        if (auto* form = dynamic_cast<TForm*>(c)) form->ApplyTitle();
}

void TApplication::SetHint(const String& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    if (OnHint) OnHint(this);
    std::erase_if(hintFollowers_, [](const HintFollower& f) { return !f.life->load(std::memory_order_acquire); });
    // a follower may start or stop following while it is told
    const std::vector<HintFollower> followers = hintFollowers_;
    for (const HintFollower& f : followers)
        if (f.life->load(std::memory_order_acquire)) f.changed();
}

void TApplication::FollowHint(const TObject& follower, std::function<void()> changed) {
    hintFollowers_.push_back({follower.Life(), std::move(changed)});
}

void TApplication::Terminate() { terminated_ = true; }

void TApplication::Minimize() {
    if (!mainForm_) return;
    QWidget* window = FormsNative::Window(*mainForm_);
    if (HideMinimized) window->hide();
    else window->showMinimized();
}

void TApplication::Restore() {
    if (!mainForm_) return;
    mainForm_->SetWindowState(wsNormal);
    mainForm_->Show();
    QWidget* window = FormsNative::Window(*mainForm_);
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool TApplication::Idle() {
    bool done = true;
    if (OnIdle) Dispatch([&] { OnIdle(this, done); });
    return done;
}

void TApplication::Run() {
    if (!mainForm_) return;
    CloseMainFormOnTermination();
    std::optional<FirstFrameWatch> firstFrame;
    if (ExitsAfterFirstFrame()) {
        firstFrame.emplace(FormsNative::Window(*mainForm_));
        qt_->installEventFilter(&*firstFrame);
    }
    mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::HandleMessage() {
    ProcessMessages();
    if (terminated_) return;
    if (Idle()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TApplication::ShowException(const Exception& e) {
    MessageBoxA(nullptr, ExceptionText(e.Message()).c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::Dispatch(const std::function<void()>& handler) noexcept {
    std::optional<Exception> failure;
    struct Depth {
        int& n;
        explicit Depth(int& count) : n(++count) {}
        ~Depth() { --n; }
    } depth(handling_);
    try {
        handler();
        return;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        failure.emplace(e.Message());
    } catch (const std::exception& e) {
        failure.emplace(e.what());
    } catch (...) {
        failure.emplace("");
    }
    // Whatever failed, the mouse is let go: a drag in progress ends, dropped
    // nowhere, and the control pressed ends its press.
    if (Dragging()) Dispatch(CancelDrag);
    Dispatch(CancelCapture);
    if (failure) ShowException(*failure);
}
