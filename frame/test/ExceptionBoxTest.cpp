// The exception box and the start-up of the frame, seen through the dialog seam.
#include <gtest/gtest.h>

#include "frame/ProgramTable.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "testing/DialogRecorder.h"

struct FullStopCase {
    const char* message;
    const char* shown;
};

class FullStopRule : public testing::TestWithParam<FullStopCase> {};

// The rule compares the last character with the full stop itself, code 0x2E. Letters, digits, ":"
// (0x3A) and "?" (0x3F) lie above it and get a stop, hence "Really?.". "!" (0x21), ")" (0x29), ","
// (0x2C) and "-" (0x2D) lie below it and stay as they are, as does a final full stop. The Cyrillic
// case guards against treating non-ASCII characters as negative bytes, which would sort below it.
// An empty message has no last character and must stay empty.
TEST_P(FullStopRule, AppendsAFullStopOnlyAfterCharactersPastIt) {
    DialogRecorder dialogs;
    Application->SetTitle("Probe");
    Application->ShowException(Exception(GetParam().message));
    // Fatal on a mismatch, because the next line indexes the first recorded dialog.
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    const TDialogRequest& box = dialogs.Dialogs()[0];
    EXPECT_EQ(box.Text, GetParam().shown);
    EXPECT_EQ(box.Caption, "Probe");
    EXPECT_EQ(box.Flags, MB_OK | MB_ICONSTOP);
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStopRule,
                         testing::Values(FullStopCase{"Table not found", "Table not found."},
                                         FullStopCase{"Таблица не найдена", "Таблица не найдена."},
                                         FullStopCase{"Error 42", "Error 42."},
                                         FullStopCase{"Really?", "Really?."},
                                         FullStopCase{"Reason:", "Reason:."},
                                         FullStopCase{"Done.", "Done."},
                                         FullStopCase{"Stop!", "Stop!"},
                                         FullStopCase{"one, two,", "one, two,"},
                                         FullStopCase{"range 1-", "range 1-"},
                                         FullStopCase{"(see above)", "(see above)"},
                                         FullStopCase{"", ""}));

// The caption must be taken when each box is shown; a title remembered from the first box would
// fail the second check.
TEST(ExceptionBox, CaptionFollowsTheCurrentTitle) {
    DialogRecorder dialogs;
    Application->SetTitle("First");
    Application->ShowException(Exception("a"));
    Application->SetTitle("Second");
    Application->ShowException(Exception("b"));
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, "First");
    EXPECT_EQ(dialogs.Dialogs()[1].Caption, "Second");
}

// Three handlers throw but only two texts are recorded, in order: Abort leaves no box. The foreign
// std::runtime_error is shown by its own message, with the same full stop rule applied. That the
// later calls run at all shows that Dispatch lets none of these exceptions out.
TEST(ExceptionBox, HandlersShowWhatEscapesButNotTheSilentAbort) {
    DialogRecorder dialogs;
    Application->SetTitle("Loop");
    Application->Dispatch([] { throw Exception("Handler failed"); });
    Application->Dispatch([] { Abort(); });
    Application->Dispatch([] { throw std::runtime_error("foreign"); });
    EXPECT_EQ(dialogs.Texts(), (std::vector<String>{"Handler failed.", "foreign."}));
}

TEST(ShowMessageDialog, HasTheTitleAsCaptionAndNoIcon) {
    DialogRecorder dialogs;
    Application->SetTitle("Caption");
    ShowMessage("Hello");
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, "Caption");
    // Exact equality, so an added icon flag such as the exception box's MB_ICONSTOP would fail
    // here.
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK);
}

// The title comes from the last path component without its .exe ending; capitals after the first
// letter are lowered, so "OrderBuyer" becomes "Orderbuyer". A single letter checks that an empty
// remainder is handled.
TEST(DefaultTitle, KeepsTheFirstLetterAndLowersTheRest) {
    EXPECT_EQ(DefaultTitle("/home/u/build/run/OrderBuyer/OrderBuyer"), "Orderbuyer");
    EXPECT_EQ(DefaultTitle("PayAbove"), "Payabove");
    EXPECT_EQ(DefaultTitle("./CellSeek.exe"), "Cellseek");
    EXPECT_EQ(DefaultTitle("x"), "x");
}

// Adding or removing a program means changing the count here too. The other checks sample one row
// for each kind of content: a set title, an absent one, the order of forms and the fallback flag.
TEST(ProgramTable, HoldsThirtyProgramsWithTheirForms) {
    EXPECT_EQ(ProgramTable().size(), 30u);
    EXPECT_EQ(StartupOf("SeeThrough").Title, "Trancparency");
    EXPECT_FALSE(StartupOf("OrderBuyer").Title.has_value());
    ASSERT_EQ(StartupOf("OrderBuyer").Forms.size(), 2u);
    EXPECT_EQ(StartupOf("OrderBuyer").Forms[1].Variable, "DataModule1");
    EXPECT_TRUE(StartupOf("FilmStrip").Fallback);
    EXPECT_THROW(StartupOf("NoSuchProgram"), Exception);
}
