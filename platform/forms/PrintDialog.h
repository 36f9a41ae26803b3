#pragma once
// The system's print dialog, shown for the dialog seam: its printers, copies
// and page range, and printing to a PDF file instead. It lives in a module
// (printdialog/, libdesklab_printdialog.so) loaded at the first dialog shown:
// linked, Qt's print support was loaded at every program's start, a
// program that prints or not.
#include "platform/forms/Dialogs.h"

inline constexpr const char* kPrintDialogModule = "libdesklab_printdialog.so";
inline constexpr const char* kPrintDialogSymbol = "desklab_show_print_dialog";
using PrintDialogEntry = TDialogAnswer (*)(const TDialogRequest& request);

// An Exception naming the module when it cannot be loaded.
TDialogAnswer ShowRealPrintDialog(const TDialogRequest& request);
