/*
 * Runs the windowed program with two creators, the window listed before its data module.
 */
#include "TabsData.h"
#include "TabsMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "LinkedGrids",
                              {CreatesForm("Form1", Form1), CreatesForm("DataModule1", DataModule1)});
}
