#pragma once
// How each windowed program starts: its title, the forms it creates at start
// in order, and whether its entry also catches exceptions of foreign types.
#include <optional>
#include <vector>

#include "platform/system/SysUtils.h"

struct StartupForm {
    String Variable;   // the global the form is stored in ("Form1")
    String ClassName;  // its class ("TForm1")
};

struct ProgramStartup {
    String Program;
    std::optional<String> Title;  // none: the default title of the executable's name
    std::vector<StartupForm> Forms;
    bool Fallback = false;
};

// The thirty windowed programs.
const std::vector<ProgramStartup>& ProgramTable();
// The row of a program; throws Exception for a name not in the table.
const ProgramStartup& StartupOf(const String& program);
