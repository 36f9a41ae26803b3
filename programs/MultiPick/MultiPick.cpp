/*
 * Runs a windowed program whose one form is Form1.
 */
#include "RowsMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "MultiPick", {CreatesForm("Form1", Form1)}); }
