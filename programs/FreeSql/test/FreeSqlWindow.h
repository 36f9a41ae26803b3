#pragma once
// FreeSql's window shown for a test and freed after it, and a statement run
// as a user runs it: typed into the emptied memo, then the button clicked.
#include <gtest/gtest.h>

#include "Query3.h"
#include "platform/forms/Application.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

class FreeSqlWindow : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form3);
        Form3->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form3);
        Form3 = nullptr;
    }

    static void Run(const String& typed) {
        Form3->Memo1->Lines->Clear();
        Form3->Memo1->SetFocus();
        Application->ProcessMessages();
        TypeText(typed);
        ClickAt(Form3->Button1, 10, 10);
    }
};
