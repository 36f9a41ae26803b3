/*
 * Runs ClientCards with Form1 as its form, returning the exit code.
 */
#include "MemoMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "ClientCards", {CreatesForm("Form1", Form1)}); }
