/*
 * Starts the windowed program and registers Form1 under its name.
 */
#include "frame/Startup.h"
#include "test.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "PeopleEntry", {CreatesForm("Form1", Form1)}); }
