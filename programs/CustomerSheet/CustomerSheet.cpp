/*
 * Starts the windowed program with TForm1, held in Form1, as its form.
 */
#include "Unit1.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "CustomerSheet", {CreatesForm("Form1", Form1)}); }
