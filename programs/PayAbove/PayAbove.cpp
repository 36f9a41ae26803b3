/*
 * Runs PayAbove as a windowed program built around Form1.
 */
#include "Query1.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "PayAbove", {CreatesForm("Form1", Form1)}); }
