/*
 * Walks the error list by index, so an empty list shows nothing.
 */
#include "sampledb/SqlErrorDisplay.h"

#include "platform/forms/Dialogs.h"

void ShowSqlError(const EDBEngineError& error, const char* caption) {
    for (int i = 0; i < error.ErrorCount(); ++i) MessageBoxA(nullptr, error.Errors(i).Message.c_str(), caption, MB_OK);
}
