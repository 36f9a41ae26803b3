/*
 * Runs a windowed program from its table row: the row is looked up, the application made, the
 * title set, the forms created and the message loop entered. An exception that escapes any step
 * after the application exists ends in the exception box with exit code 0. A separate path shows
 * one message and returns 1.
 */
#include "frame/Startup.h"

#include <algorithm>

#include "platform/forms/Dialogs.h"

namespace {
void CreateForms(const ProgramStartup& startup, const std::vector<FormCreator>& forms) {
    for (const StartupForm& form : startup.Forms) {
        const auto it = std::find_if(forms.begin(), forms.end(),
                                     [&](const FormCreator& c) { return c.Variable == form.Variable; });
        // Forms listed earlier have already been created when a later one turns out to be missing.
        if (it == forms.end()) throw Exception("The program does not define the form " + form.Variable);
        it->Create();
    }
}
}  // namespace

int RunWindowedProgram(int argc, char** argv, const String& program, const std::vector<FormCreator>& forms) {
    // Outside the try block, so an unknown program name throws to the caller instead of showing a
    // box.
    const ProgramStartup& startup = StartupOf(program);
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        if (startup.Title) Application->SetTitle(*startup.Title);
        CreateForms(startup, forms);
        Application->Run();
        return 0;
    } catch (const Exception& e) {
        Application->ShowException(e);
        return 0;
    } catch (...) {
        // Without the fallback flag a foreign exception goes on to the caller.
        if (!startup.Fallback) throw;
        // Anything else becomes an exception with an empty message.
        try {
            throw Exception("");
        } catch (const Exception& e) {
            Application->ShowException(e);
        }
        return 0;
    }
}

int RefuseToStart(int argc, char** argv, const String& text) {
    // The dialog needs the window system, so the application exists for it alone.
    TApplication application(argc, argv);
    ShowMessage(text);
    return 1;
}
