/*
 * Holds the start-up data of the windowed programs as one constant table and finds a program's row
 * by its name. The table is built on the first call and then lives until the process ends, so
 * callers may keep the references both functions return. A lookup is a linear search over exact
 * names, and a name without a row is an exception rather than a default.
 */
#include "frame/ProgramTable.h"

#include <algorithm>

const std::vector<ProgramStartup>& ProgramTable() {
    // Each row gives the program, its title, its forms and the fallback flag. The forms stand in
    // creation order, so OrderBuyer makes Form5 before DataModule1; moving them changes the start.
    // An absent title leaves the default one in place, which differs from a title equal to the
    // program's name, as TwinSprites has. Titles are kept letter for letter, and a test expects
    // the spelling "Trancparency".
    static const std::vector<ProgramStartup> table = {
        {"OrderBuyer", std::nullopt, {{"Form5", "TForm5"}, {"DataModule1", "TDataModule1"}}, false},
        {"PeopleEntry", std::nullopt, {{"Form1", "TForm1"}}, true},
        {"OdbcLinkedGrids", std::nullopt, {{"Form1", "TForm1"}, {"DataModule2", "TDataModule2"}}, false},
        {"PayRaise", std::nullopt, {{"Form6", "TForm6"}}, false},
        {"PayAbove", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"IconRoster", std::nullopt, {{"Form4", "TForm4"}}, false},
        {"CellSeek", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"PopulationCap", std::nullopt, {{"Form4", "TForm4"}}, false},
        {"ColumnOrder", std::nullopt, {{"Form2", "TForm2"}}, false},
        {"MultiPick", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"LinkedGrids", std::nullopt, {{"Form1", "TForm1"}, {"DataModule1", "TDataModule1"}}, false},
        {"LetterIndex", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"FreeSql", std::nullopt, {{"Form3", "TForm3"}}, false},
        {"ClientCards", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"OneNavigator", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"CustomerSheet", std::nullopt, {{"Form1", "TForm1"}}, false},
        {"OrderSheet", std::nullopt, {{"Form2", "TForm2"}}, false},
        {"ClientSheet", std::nullopt, {{"Form4", "TForm4"}}, false},
        {"StaffSheet", std::nullopt, {{"Form3", "TForm3"}}, false},
        {"WorkerTable", "Thread-in-Progress", {{"MainForm", "TMainForm"}}, false},
        {"TwinSprites", "TwinSprites", {{"Form1", "TForm1"}}, false},
        {"IndexColors", "Palette Modification", {{"Form1", "TForm1"}}, false},
        {"StarBurst", "Star Generator", {{"SkyForm", "TSkyForm"}}, false},
        {"MdiGallery", std::nullopt, {{"MainForm", "TMainForm"}, {"AboutBox", "TAboutBox"}}, true},
        {"FilmStrip", "Frame Animation", {{"Form1", "TForm1"}}, true},
        {"SineFlow", "Plasma Generator", {{"SkyForm", "TSkyForm"}}, false},
        {"ColorKeyBlit", "ColorKeyBlit", {{"Form1", "TForm1"}}, false},
        {"SeeThrough", "Trancparency", {{"Form1", "TForm1"}}, false},
        {"StencilDrop", "StencilDrop", {{"Form1", "TForm1"}}, false},
        {"NotifyDock", "SingleApp", {{"Form1", "TForm1"}}, false},
    };
    return table;
}

const ProgramStartup& StartupOf(const String& program) {
    const auto& table = ProgramTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const ProgramStartup& p) { return p.Program == program; });
    // Checked before the iterator is dereferenced, since the end of the table is not a row.
    if (it == table.end()) throw Exception("No start-up is known for the program " + program);
    return *it;
}
