// PayRaise's window in a process of its own, driven as a user would: the
// limit and the percentage typed into their boxes, then the button clicked.
// It writes "raising" on standard output just before the click, so a test
// can end the process while the update runs.
#include <cstdio>

#include "Query6.h"
#include "platform/forms/Application.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <limit> <percentage>\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    Application->CreateForm(Form6);
    Form6->Show();
    Application->ProcessMessages();
    Form6->Edit1->SetFocus();
    Application->ProcessMessages();
    TypeText(argv[1]);
    Form6->Edit2->SetFocus();
    Application->ProcessMessages();
    TypeText(argv[2]);
    std::printf("raising\n");
    std::fflush(stdout);
    ClickAt(Form6->Button1, 10, 10);
    return 0;
}
