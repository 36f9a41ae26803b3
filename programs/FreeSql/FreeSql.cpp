/*
 * Starts the windowed program FreeSql with Form3 as its form.
 */
#include "Query3.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "FreeSql", {CreatesForm("Form3", Form3)}); }
