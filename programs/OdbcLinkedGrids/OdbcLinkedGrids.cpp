/*
 * Runs the program, creating the window before the data module whose sources it shows.
 */
#include "TabsData.h"
#include "TabsMain.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "OdbcLinkedGrids",
                              {CreatesForm("Form1", Form1), CreatesForm("DataModule2", DataModule2)});
}
