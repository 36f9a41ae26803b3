// The system's print dialog comes from a module loaded when it is first
// shown: a program that never prints never loads Qt's print support. A
// process of its own, linked with the forms alone, so nothing else has
// loaded that library.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "platform/forms/Dialogs.h"

namespace {
bool IsLoaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

const char* const kPrintSupport = "libQt6PrintSupport.so.6";

// Cancels the first modal dialog that shows, as a user closing it would.
void CancelTheDialogOnceShown() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->reject();
        timer->deleteLater();
    });
    timer->start(0);
}

TEST(PrintDialogModule, QtPrintSupportComesWithTheFirstPrintDialog) {
    EXPECT_FALSE(IsLoaded(kPrintSupport));
    // the other dialogs need none of it
    TDialogRequest box;
    box.Caption = "Box";
    box.Text = "No printing here";
    CancelTheDialogOnceShown();
    RunDialog(box);
    EXPECT_FALSE(IsLoaded(kPrintSupport));

    TDialogRequest print;
    print.Kind = TDialogKind::Print;
    print.Caption = "Report";
    print.MaxPage = 3;
    CancelTheDialogOnceShown();
    EXPECT_EQ(RunDialog(print).Result, IDCANCEL);
    EXPECT_TRUE(IsLoaded(kPrintSupport));
}
}  // namespace
