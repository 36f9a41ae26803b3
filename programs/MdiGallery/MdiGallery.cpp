/*
 * Runs the windowed program with the frame listed first and the About box second.
 */
#include "ViewAbout.h"
#include "ViewMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "MdiGallery",
                              {CreatesForm("MainForm", MainForm), CreatesForm("AboutBox", AboutBox)});
}
