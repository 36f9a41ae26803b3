/*
 * Shows a fixed message box with an OK button, tied to no owner window.
 */
#include "sampledb/AmountRefusal.h"

#include "platform/forms/Dialogs.h"

namespace {
const char* const kRefusalText = "Введите сумму числом, например 2500.50";
const char* const kRefusalCaption = " Ошибка";
}  // namespace

void ShowAmountRefusal() { MessageBoxA(nullptr, kRefusalText, kRefusalCaption, MB_OK); }
