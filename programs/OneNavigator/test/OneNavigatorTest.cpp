// OneNavigator in its window, on a copy of the sample database: the one
// navigator serves the table whose edit box took the focus last, with all
// its buttons for the customers and the four move buttons for the orders;
// the two tables move independently; deleting asks and refused posts keep
// the row in editing.
#include <gtest/gtest.h>

#include "ShareMain.h"
#include "platform/forms/Application.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/SampleCopy.h"

namespace {
// The sample copy is a member, so it exists before SetUp creates the form that opens the tables,
// and it outlasts TearDown, which frees that form.
class OneNavigator : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form1);
        Form1->Show();
        // Lets the focus reach the first edit box, whose enter handler sets up the navigator
        // before a test looks at it.
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }

    // Clicks the middle of the button as a user would, so the navigator's own hit testing takes
    // part. A width of zero means the button is not on show; the assertion then leaves only this
    // helper, and the test goes on with the failure recorded.
    static void Press(TNavigateBtn button) {
        const TRect r = Form1->DBNavigator1->ButtonBounds(button);
        ASSERT_GT(r.Width(), 0);
        ClickInside(Form1->DBNavigator1, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
        Application->ProcessMessages();
    }
    // The messages are processed so that DBEditEnter has run by the time this returns.
    static void Focus(TWinControl* control) {
        control->SetFocus();
        Application->ProcessMessages();
    }
    static size_t Visible() { return Form1->DBNavigator1->VisibleButtons().size(); }

    SampleCopy sample;
};

TEST_F(OneNavigator, AtStartTheFocusIsInTheCustomersEditAndTheNavigatorServesThem) {
    EXPECT_TRUE(Form1->DBEdit1->Focused());
    EXPECT_EQ(Form1->ActiveControl(), Form1->DBEdit1);
    EXPECT_EQ(Form1->DBNavigator1->DataSource(), Form1->CustomersSource);
    EXPECT_EQ(Visible(), 10u);
    EXPECT_EQ(Form1->DBEdit1->Text(), Form1->CustomersTable->FieldByName("Company")->Text());
}

TEST_F(OneNavigator, TheEditBoxThatTakesTheFocusChoosesTheTableAndTheButtons) {
    Focus(Form1->DBEdit2);
    EXPECT_EQ(Form1->DBNavigator1->DataSource(), Form1->OrdersSource);
    EXPECT_EQ(Form1->DBNavigator1->VisibleButtons(), (TButtonSet{nbFirst, nbPrior, nbNext, nbLast}));
    // The last button ends at the bar's full designed width, so the remaining buttons are spread
    // out rather than left at their old places.
    EXPECT_EQ(Form1->DBNavigator1->ButtonBounds(nbLast).Right, 606) << "four buttons over the whole bar";
    Focus(Form1->DBEdit1);
    EXPECT_EQ(Form1->DBNavigator1->DataSource(), Form1->CustomersSource);
    EXPECT_EQ(Visible(), 10u);
}

TEST_F(OneNavigator, ServingTheOrdersTheButtonsMoveOnlyTheOrders) {
    Focus(Form1->DBEdit2);
    // Two presses take the orders from row 1 to row 3, while the customers must stay on row 1.
    Press(nbNext);
    Press(nbNext);
    EXPECT_EQ(Form1->OrdersTable->RecNo(), 3);
    EXPECT_EQ(Form1->DBEdit2->Text(), Form1->OrdersTable->FieldByName("CustNo")->Text());
    EXPECT_EQ(Form1->CustomersTable->RecNo(), 1);
    Press(nbLast);
    // Compared with the table's own count, so the test does not depend on how many orders the
    // sample holds.
    EXPECT_EQ(Form1->OrdersTable->RecNo(), Form1->OrdersTable->RecordCount());
    EXPECT_EQ(Form1->CustomersTable->RecNo(), 1);
}

TEST_F(OneNavigator, AClickIntoTheOrdersGridLeavesTheNavigatorOnTheCustomers) {
    // The height of the title plus one row, and 3 pixels more, falls just inside the second data
    // row, hence RecNo 2 below.
    ClickAt(Form1->DBGrid2, 40, Form1->DBGrid2->TitleHeight() + Form1->DBGrid2->RowHeight() + 3);
    Application->ProcessMessages();
    EXPECT_TRUE(Form1->DBGrid2->Focused());
    EXPECT_EQ(Form1->OrdersTable->RecNo(), 2);
    EXPECT_EQ(Form1->DBNavigator1->DataSource(), Form1->CustomersSource);
    // The focus is in the orders' grid, yet this press moves the customers from 1 to 2: the
    // navigator follows the edit boxes, not the grids.
    Press(nbNext);
    EXPECT_EQ(Form1->CustomersTable->RecNo(), 2);
    EXPECT_EQ(Form1->OrdersTable->RecNo(), 2);
}

TEST_F(OneNavigator, DeletingACustomerAsksFirst) {
    DialogRecorder dialogs;
    const int rows = Form1->CustomersTable->RecordCount();
    // The answer is set before the press because the question is asked, and has to be answered,
    // while the press is being handled.
    dialogs.Answer({IDCANCEL});
    Press(nbDelete);
    ASSERT_EQ(dialogs.Texts(), std::vector<String>{"Удалить запись?"});
    EXPECT_EQ(Form1->CustomersTable->RecordCount(), rows);
}

TEST_F(OneNavigator, ADuplicateCustNoIsShownAndTheRowStaysInEditing) {
    DialogRecorder dialogs;
    // Read before the insert, since afterwards the current row is the new one and this number
    // would no longer be at hand.
    const String first = Form1->CustomersTable->FieldByName("CustNo")->AsString();
    Press(nbInsert);
    Form1->CustomersTable->FieldByName("CustNo")->SetAsString(first);
    Form1->CustomersTable->FieldByName("Company")->SetAsString("Twice Traders");
    Press(nbPost);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // Masking leaves out the other flags, such as those for the buttons.
    EXPECT_EQ(dialogs.Dialogs()[0].Flags & MB_ICONSTOP, MB_ICONSTOP);
    // The refused post must not drop the entry: the row is still being inserted and can be
    // corrected or cancelled.
    EXPECT_EQ(Form1->CustomersTable->State(), dsInsert);
    EXPECT_TRUE(Form1->DBNavigator1->ButtonEnabled(nbCancel));
}

TEST_F(OneNavigator, AnOrderWithoutEmpNoIsShownAndTheRowStaysInEditing) {
    DialogRecorder dialogs;
    // Without this the navigator would still serve the customers, and the press below would not
    // touch the new order.
    Focus(Form1->DBEdit2);
    Form1->OrdersTable->Insert();
    Form1->OrdersTable->FieldByName("OrderNo")->SetAsString("99001");
    // An existing customer's number is used, so that the missing EmpNo is what the post is refused
    // for.
    Form1->OrdersTable->FieldByName("CustNo")->SetAsString(Form1->CustomersTable->FieldByName("CustNo")->AsString());
    Press(nbNext);  // moving posts first
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Flags & MB_ICONSTOP, MB_ICONSTOP);
    // The failed post also stops the move, so the new row remains current.
    EXPECT_EQ(Form1->OrdersTable->State(), dsInsert);
}

TEST_F(OneNavigator, TheGroupBoxesHoldTheirGridsAndEdits) {
    EXPECT_EQ(Form1->GroupBox1->Caption(), " Заказчики ");
    EXPECT_EQ(Form1->GroupBox2->Caption(), " Заказы");
    // This box fills what the others leave, so its bounds also check the form's size and the
    // heights above it: 20 + 150 = 170.
    EXPECT_EQ(Form1->GroupBox2->BoundsRect(), Bounds(0, 170, 606, 223));
    EXPECT_EQ(Form1->DBGrid1->Parent(), Form1->GroupBox1);
    EXPECT_EQ(Form1->DBGrid2->BoundsRect(), Bounds(2, 15, 602, 104));
    EXPECT_EQ(Form1->DBEdit2->BoundsRect(), Bounds(65, 124, 49, 24));
}
}  // namespace
