/*
 * Starts the windowed program with TForm2, held in Form2, as its form.
 */
#include "Query2.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "ColumnOrder", {CreatesForm("Form2", Form2)}); }
