/*
 * Hands MainForm to the program frame and returns its exit code.
 */
#include "MainUnit.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "WorkerTable", {CreatesForm("MainForm", MainForm)});
}
