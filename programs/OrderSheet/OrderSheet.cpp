/*
 * Runs OrderSheet as a windowed program built around Form2.
 */
#include "Unit2.h"
#include "frame/Startup.h"

int main(int argc, char** argv) { return RunWindowedProgram(argc, argv, "OrderSheet", {CreatesForm("Form2", Form2)}); }
