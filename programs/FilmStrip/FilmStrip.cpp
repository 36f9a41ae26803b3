/*
 * Starts the windowed program FilmStrip with Form1 as its form.
 */
#include "FrameMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "FilmStrip", {CreatesForm("Form1", Form1)});
}
