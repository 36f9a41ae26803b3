#pragma once
// The query programs' display of a failed statement: one message box per
// error of the engine error's list, first to last, each with that error's
// message, no owner, the program's caption and an OK button only. Like every
// box it keeps the program's windows from input until it is closed.
#include "platform/data/DBError.h"

void ShowSqlError(const EDBEngineError& error, const char* caption);
