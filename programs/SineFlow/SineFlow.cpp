/*
 * Starts the program with the plasma window as its one form.
 */
#include "Plasma.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "SineFlow", {CreatesForm("SkyForm", SkyForm)});
}
