#pragma once
// The application object: its title, the forms it owns, the message loop
// with its idle event, and the last-resort display of exceptions.
#include <memory>
#include <new>
#include <vector>

#include "platform/classes/Component.h"

class TForm;
class QApplication;

class TApplication : public TComponent {
public:
    // Starts the window system for the process; there is one application.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    String ClassName() const override { return "TApplication"; }

    // Runs the start-up hooks of the platform (none are registered today).
    void Initialize();
    // The application's name: the caption of its message boxes, and what the
    // task bar and window lists show for each of its windows.
    const String& Title() const { return title_; }
    void SetTitle(const String& title);

    // Creates a form owned by the application and stores it in reference
    // before its constructor runs, as programs may use it there; the first
    // form created becomes the main form. If the constructor throws, reference
    // is null again and the exception goes on.
    template <class T> void CreateForm(T*& reference);
    TForm* MainForm() const { return mainForm_; }
    // For the window layer: a form is being destroyed; a main form that goes
    // leaves the application without one.
    void FormDestroyed(const TForm* form);

    // Shows the main form and handles messages until the application ends;
    // SIGTERM closes the main form meanwhile. With the environment variable
    // DESKLAB_EXIT_AFTER_FIRST_FRAME=1 it ends once the main form has painted
    // its first frame, so start-up can be timed from outside the process.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the messages that are waiting, then returns.
    void ProcessMessages();
    // One turn of the message loop: the waiting messages, then the idle
    // event, then a sleep until the next message unless the idle handler
    // asked to be called again. Modal forms turn the loop so.
    void HandleMessage();

    // The long part of the hint of the control or menu item under the mouse,
    // "" over one without (GetLongHint); a status bar with AutoHint shows it.
    const String& Hint() const { return hint_; }
    // OnHint follows every change.
    void SetHint(const String& hint);
    TNotifyEvent OnHint;
    // Calls changed after OnHint at every change of Hint, for as long as
    // follower lives: what a status bar with AutoHint shows by.
    void FollowHint(const TObject& follower, std::function<void()> changed);

    // Minimised, the main window stays as a task-bar button; while
    // HideMinimized holds (a notification-area icon asks for it) it leaves
    // the task bar too.
    void Minimize();
    // Back from minimised or hidden: the main form shown normal and activated.
    void Restore();
    bool HideMinimized = false;

    // Called whenever no message is waiting; leaving Done false asks to be
    // called again at once.
    TIdleEvent OnIdle;
    // One pass of the idle event, as the loop makes it; returns Done.
    bool Idle();

    // The exception box: the message (a full stop appended when its last
    // character comes after "." in code order), the title as caption, a stop icon.
    void ShowException(const Exception& e);
    // Runs a handler as the message loop does: an escaping exception is shown
    // (EAbort silently) and the program goes on.
    void Dispatch(const std::function<void()>& handler) noexcept;
    // Whether a handler runs now, through Dispatch.
    bool Handling() const { return handling_ > 0; }

private:
    void AdoptForm(TComponent* form);

    std::unique_ptr<QApplication> qt_;
    String title_;
    String hint_;
    struct HintFollower {
        std::shared_ptr<const std::atomic<bool>> life;
        std::function<void()> changed;
    };
    std::vector<HintFollower> hintFollowers_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int handling_ = 0;
};

extern TApplication* Application;

// The text the exception box shows for a message.
String ExceptionText(const String& message);
// The title of a program that sets none: its executable's name, the first
// letter kept and the rest in lower case ("OrderBuyer" → "Orderbuyer").
String DefaultTitle(const String& exePath);

template <class T> void TApplication::CreateForm(T*& reference) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    T* form;
    try {
        form = new (memory) T(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    AdoptForm(form);
    try {
        form->AfterConstruction();
    } catch (...) {
        reference = nullptr;
        Free(form);
        throw;
    }
}
