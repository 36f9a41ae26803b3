/*
 * Runs IndexColors with Form1 as its one window.
 */
#include "PalMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "IndexColors", {CreatesForm("Form1", Form1)});
}
