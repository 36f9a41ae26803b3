// Edit boxes and memos as the user types into them: OnChange of an edit box
// on every change of its text, a memo's lines following what is typed and
// the program's changes of its lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Keyboard.h"

namespace {
// Drives a real edit box and memo with typed keys, the clipboard and calls from the program, and
// compares the text, lines, focus and colour that result. Each test gets its own shown form
// holding both controls. Keys go to the focused control, so tests that type set the focus and let
// the messages run first.
class Editors : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(300, 200);
        edit = new TEdit(form);
        edit->SetParent(form);
        // The tab order is the reverse of the creation order, so Tab from the memo reaches the
        // edit box by TabOrder alone.
        edit->TabOrder = 1;
        memo = new TMemo(form);
        memo->SetParent(form);
        memo->SetBounds(0, 40, 200, 80);
        memo->TabOrder = 0;
        form->Show();
        Application->ProcessMessages();
    }
    // Edit and memo have the form as owner and go with it; freeing them here as well would free
    // them twice.
    void TearDown() override { Free(form); }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TMemo* memo = nullptr;
};

TEST_F(Editors, AnEditBoxTellsEveryChangeOfItsTextAndNothingElse) {
    std::vector<String> seen;
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        seen.push_back(edit->Text());
    };
    edit->SetFocus();
    Application->ProcessMessages();
    TypeText("40");
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Left);  // moves the caret only
    QApplication::clipboard()->setText("75");
    // The text is 4 with the caret moved in front of it, so pasting 75 gives 754, reported as a
    // single change.
    PressKey(Qt::Key_V, Qt::ControlModifier);
    edit->SetText("754");  // the program sets the same text: no change
    edit->SetText("");
    EXPECT_EQ(seen, (std::vector<String>{"4", "40", "4", "754", ""}));
}

TEST_F(Editors, AMemoJoinsItsLinesByLineBreaksAndFollowsTheProgramsChanges) {
    memo->Lines->Add("SELECT * FROM Country");
    memo->Lines->Add("WHERE Population < :Population");
    EXPECT_EQ(memo->Text(), "SELECT * FROM Country\nWHERE Population < :Population");
    // Lines count from 0, so this replaces the WHERE line and leaves the first one alone.
    memo->Lines->SetStrings(1, "ORDER BY Name");
    EXPECT_EQ(memo->Text(), "SELECT * FROM Country\nORDER BY Name");
    memo->Lines->Clear();
    EXPECT_EQ(memo->Text(), "");
    // An empty memo has no lines at all, not one empty line.
    EXPECT_EQ(memo->Lines->Count(), 0);
}

TEST_F(Editors, WhatIsTypedIntoAMemoShowsInItsLines) {
    memo->SetFocus();
    Application->ProcessMessages();
    TypeText("select *\nfrom Customer");
    EXPECT_EQ(memo->Text(), "select *\nfrom Customer");
    ASSERT_EQ(memo->Lines->Count(), 2);
    EXPECT_EQ(memo->Lines->Strings(0), "select *");
    EXPECT_EQ(memo->Lines->Strings(1), "from Customer");
    // The line break opens a third line, and its two blanks must survive in both Text and Lines.
    TypeText("\n  ");
    EXPECT_EQ(memo->Text(), "select *\nfrom Customer\n  ");
    EXPECT_EQ(memo->Lines->Count(), 3);
}

TEST_F(Editors, AReadOnlyMemoTakesNoKeysButItsLinesStillChange) {
    memo->Lines->Add("fixed");
    // Read-only stops the user's keys only; Lines->Add below still gets through.
    memo->SetReadOnly(true);
    memo->SetFocus();
    Application->ProcessMessages();
    TypeText("xyz");
    EXPECT_EQ(memo->Text(), "fixed");
    memo->Lines->Add("more");
    EXPECT_EQ(memo->Text(), "fixed\nmore");
    EXPECT_TRUE(memo->ReadOnly());
}

TEST_F(Editors, TabLeavesAMemoForTheNextControlInTabOrder) {
    memo->SetFocus();
    Application->ProcessMessages();
    // Without the focus here, the Tab key below would prove nothing about the memo.
    ASSERT_TRUE(memo->Focused());
    PressKey(Qt::Key_Tab);
    Application->ProcessMessages();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(memo->Text(), "");  // no tab character typed
}

TEST_F(Editors, AMemoShowsItsColour) {
    memo->SetColor(clYellow);
    EXPECT_EQ(memo->Color(), clYellow);
    // Renders the widget to an image and samples its centre, away from the frame; the memo is
    // empty, so no text covers that pixel.
    const QImage shot = FormsNative::Handle(*memo)->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 255, 0));
}
}  // namespace
