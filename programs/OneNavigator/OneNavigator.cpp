/*
 * Runs the program with Form1 as its single window.
 */
#include "ShareMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "OneNavigator", {CreatesForm("Form1", Form1)}); }
