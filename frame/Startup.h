#pragma once
// The start of every windowed program: initialise the application, set the
// title where the program has one, create the forms in the table's order,
// run the message loop, and show in the exception box what escapes.
#include <functional>
#include <vector>

#include "frame/ProgramTable.h"
#include "platform/forms/Application.h"

// One form the program can create, under its global's name.
struct FormCreator {
    String Variable;
    std::function<void()> Create;
};

template <class T> FormCreator CreatesForm(const String& variable, T*& reference) {
    return {variable, [&reference] { Application->CreateForm(reference); }};
}

// Runs the program's start-up and returns its exit code.
int RunWindowedProgram(int argc, char** argv, const String& program, const std::vector<FormCreator>& forms);

// Refuses to start before anything else has run: shows the text in a plain
// message captioned with the default title, creates no window, returns 1.
int RefuseToStart(int argc, char** argv, const String& text);
