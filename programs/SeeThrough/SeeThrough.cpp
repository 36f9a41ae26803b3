/*
 * Starts the windowed program with TForm1 as its form.
 */
#include "TranMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "SeeThrough", {CreatesForm("Form1", Form1)});
}
