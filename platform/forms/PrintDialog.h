#pragma once
// The system's print dialog, shown for the dialog seam: its printers, copies
// and page range, and printing to a PDF file instead.
#include "platform/forms/Dialogs.h"

TDialogAnswer ShowRealPrintDialog(const TDialogRequest& request);
