/*
 * Runs IconRoster with Form4 as its one form.
 */
#include "Unit4.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "IconRoster", {CreatesForm("Form4", Form4)});
}
