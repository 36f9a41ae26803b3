/*
 * Runs CellSeek with Form1 as its form, returning the exit code.
 */
#include "FieldMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "CellSeek", {CreatesForm("Form1", Form1)}); }
