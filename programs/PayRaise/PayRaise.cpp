/*
 * Runs the pay-raise window as a program, Form6 being its form.
 */
#include "Query6.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "PayRaise", {CreatesForm("Form6", Form6)}); }
