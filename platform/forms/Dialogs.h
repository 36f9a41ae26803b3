#pragma once
// Every modal dialog passes through this one seam. A running program shows
// real dialogs, or, with DESKLAB_DIALOGS=stderr, writes each as one line to
// standard error and answers its default button. Tests put a responder in
// place that records each dialog and answers it.
#include <functional>
#include <utility>
#include <vector>

#include "platform/system/SysUtils.h"

// Buttons, icons and answers of message boxes.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONERROR = MB_ICONSTOP;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

enum class TDialogKind { MessageBox, OpenFile, SaveFile, Print };

struct TDialogRequest {
    TDialogKind Kind = TDialogKind::MessageBox;
    String Caption;
    String Text;
    unsigned Flags = MB_OK;  // message boxes: buttons | icon | default button
    // File dialogs.
    String Filter;
    int FilterIndex = 1;  // counted from 1
    String DefaultExt;
    String InitialDir;
    String FileName;
    unsigned Options = 0;
    // The print dialog: the system's printers, and the copies and pages
    // (from 1; 0 and 0 for all of MaxPage) it offers first.
    std::vector<String> Printers;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int MaxPage = 0;
};

struct TDialogAnswer {
    TDialogAnswer(int result = IDOK, String fileName = {}, int filterIndex = 0)
        : Result(result), FileName(std::move(fileName)), FilterIndex(filterIndex) {}
    int Result;  // IDOK / IDCANCEL / IDYES … ; file dialogs: IDOK or IDCANCEL
    String FileName;
    int FilterIndex;  // file dialogs: the filter chosen, from 1; 0 leaves it
    // The print dialog: the printer chosen, or FileName for a PDF file instead;
    // the copies and the pages (0 and 0 for all).
    String Printer;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
};

using TDialogResponder = std::function<TDialogAnswer(const TDialogRequest&)>;

// Tests install their responder; an empty one restores the default.
void SetDialogResponder(TDialogResponder responder);
TDialogAnswer RunDialog(const TDialogRequest& request);

// The answer a dialog gives when nobody chooses: its default button.
int DefaultAnswer(const TDialogRequest& request);
// The one line a dialog is written as under DESKLAB_DIALOGS=stderr.
String DescribeDialog(const TDialogRequest& request);

// A message box; owner is unused (boxes belong to the application).
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
// A dialog with the text, an OK button and no icon, captioned with the title.
void ShowMessage(const String& text);
