/*
 * Starts the program with Form1 as the one form it creates.
 */
#include "TabsMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "LetterIndex", {CreatesForm("Form1", Form1)}); }
