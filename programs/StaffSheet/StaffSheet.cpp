/*
 * Starts the report program with Form3 as its one window.
 */
#include "Unit3.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "StaffSheet", {CreatesForm("Form3", Form3)}); }
