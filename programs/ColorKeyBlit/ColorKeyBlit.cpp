/*
 * Runs a windowed program whose one form is Form1.
 */
#include "MaskMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "ColorKeyBlit", {CreatesForm("Form1", Form1)});
}
