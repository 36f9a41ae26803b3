/*
 * Hands Form1 to the program frame and returns its exit code.
 */
#include "MoveMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "TwinSprites", {CreatesForm("Form1", Form1)});
}
