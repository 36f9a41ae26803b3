/*
 * Runs the program, creating the window first and its data module second.
 */
#include "Query5.h"
#include "TabsData.h"
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return RunWindowedProgram(argc, argv, "OrderBuyer",
                              {CreatesForm("Form5", Form5), CreatesForm("DataModule1", DataModule1)});
}
