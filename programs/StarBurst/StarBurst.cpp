/*
 * Starts the program, with SkyForm as the form it creates.
 */
#include "Flying.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "StarBurst", {CreatesForm("SkyForm", SkyForm)});
}
