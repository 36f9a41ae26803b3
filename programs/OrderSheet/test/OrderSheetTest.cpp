// OrderSheet: under each company exactly its orders, none twice, none for a
// customer without orders; the sub-detail band's measures; the PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Unit2.h"
#include "platform/data/Query.h"
#include "platform/forms/Application.h"
#include "platform/reports/PdfOutput.h"
#include "sampledb/SampleData.h"
#include "testing/PdfProbe.h"
#include "testing/ReportProbe.h"
#include "testing/WorkFolder.h"

namespace {
// The design gives its measures to two decimals, so a hundredth is the finest difference that
// counts.
constexpr double kTolerance = 0.01;

// Builds the form without showing it, since preparing the report needs no visible window.
class OrderSheet : public testing::Test {
protected:
    void SetUp() override {
        // An alias file named by an earlier test would send BCDEMOS elsewhere, and a user's own
        // settings could too, so both are put out of reach before the form opens its tables.
        unsetenv("DESKLAB_ALIASES");
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form2);
    }
    void TearDown() override {
        Free(Form2);
        Form2 = nullptr;
    }
};

// One company with its orders, filled both from SQL and from the printed bands so that the two can
// be compared.
struct Customer {
    String Company;
    std::vector<String> Orders;  // OrderNo display texts, sorted
};

// Customers in CustNo order with their orders, read straight from the tables.
std::vector<Customer> CustomersWithOrders() {
    TQuery q(nullptr);
    q.DatabaseName = "BCDEMOS";
    // LEFT JOIN keeps a customer without orders as one row with a null OrderNo; an inner join
    // would lose it from the expected list.
    q.SQL->Add("SELECT c.Company, o.OrderNo FROM customer c LEFT JOIN orders o ON o.CustNo = c.CustNo "
               "ORDER BY c.CustNo, o.OrderNo");
    q.Open();
    std::vector<Customer> customers;
    String last;
    for (bool first = true; !q.Eof(); q.Next(), first = false) {
        const String company = q.Fields(0)->AsString();
        // A change of name starts a new customer: rows (A, 1), (A, 2), (B, null) give A with two
        // orders and B with none. The first flag opens the first entry even if its name is blank.
        // Two neighbours with the same name would merge, which the count check in the test would
        // show.
        if (first || company != last) customers.push_back({company, {}});
        last = company;
        if (!q.Fields(1)->IsNull()) customers.back().Orders.push_back(q.Fields(1)->DisplayText());
    }
    return customers;
}

TEST_F(OrderSheet, EachCompanyIsFollowedByExactlyItsOwnOrders) {
    const std::vector<Customer> expected = CustomersWithOrders();
    ASSERT_EQ(expected.size(), size_t(kSampleCustomers));
    std::vector<Customer> printed;
    // Bands come in printing order, so a detail band opens a company and the sub-detail bands
    // after it belong to the last one opened, even across a page break.
    for (const TReportPage& page : Form2->QuickRep1->Prepare())
        for (const TPlacedBand& band : page.Bands) {
            if (band.Type == rbDetail) printed.push_back({band.Items.at(0).Text, {}});
            if (band.Type == rbSubDetail) {
                ASSERT_FALSE(printed.empty()) << "an order before any company";
                // Row of an order's band is the zero-based number of its customer: under the third
                // company it is 2.
                EXPECT_EQ(band.Row, int(printed.size()) - 1);
                printed.back().Orders.push_back(band.Items.at(0).Text);
            }
        }
    ASSERT_EQ(printed.size(), expected.size());
    std::set<String> seen;
    int withoutOrders = 0;
    for (size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].Company, expected[i].Company);
        std::vector<String> orders = printed[i].Orders;
        // Both sides are sorted as text, so this compares which orders are printed and not their
        // sequence.
        std::sort(orders.begin(), orders.end());
        std::vector<String> wanted = expected[i].Orders;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(orders, wanted) << printed[i].Company;
        // The set spans all companies, so insert also fails for an order printed under two
        // different ones.
        for (const String& order : orders) EXPECT_TRUE(seen.insert(order).second) << order << " printed twice";
        // Adds 1 for a company with an empty list.
        withoutOrders += orders.empty();
    }
    EXPECT_EQ(withoutOrders, kCustomersWithoutOrders);
    EXPECT_EQ(seen.size(), size_t(kSampleOrders - 1));  // all but the order of no customer
}

TEST_F(OrderSheet, TheBandsMeasureAsDesigned) {
    const std::vector<TReportPage> pages = Form2->QuickRep1->Prepare();
    EXPECT_NEAR(pages[0].Length, 40.00, kTolerance);
    const auto headers = BandsOfType(pages, rbColumnHeader);
    // As many headers as pages, so the headings are repeated on later pages.
    ASSERT_EQ(headers.size(), pages.size());  // one column a page
    const TPlacedBand& header = *headers[0].Band;
    EXPECT_NEAR(header.Box.Width, 118.27, kTolerance);
    ASSERT_EQ(header.Items.size(), 2u);
    EXPECT_EQ(header.Items[1].Text, "№№ заказов");
    // Boxes are placed on the page, so the band's left edge is subtracted to get back the offset
    // given in the design.
    EXPECT_NEAR(header.Items[1].Box.Left - header.Box.Left, 57.57, kTolerance);
    EXPECT_NEAR(header.Items[1].Box.Width, 23.92, kTolerance);
    EXPECT_EQ(header.Items[1].Alignment, taCenter);
    const auto orders = BandsOfType(pages, rbSubDetail);
    ASSERT_FALSE(orders.empty());
    const TPlacedBand& order = *orders[0].Band;
    EXPECT_NEAR(order.Box.Height, 4.76, kTolerance);
    EXPECT_NEAR(order.Box.Width, 118.27, kTolerance);
    EXPECT_NEAR(order.Items[0].Box.Left - order.Box.Left, 57.68, kTolerance);
    EXPECT_NEAR(order.Items[0].Box.Top - order.Box.Top, 0.00, kTolerance);
    EXPECT_NEAR(order.Items[0].Box.Width, 23.81, kTolerance);
    EXPECT_NEAR(order.Items[0].Box.Height, 4.50, kTolerance);
    EXPECT_EQ(order.Items[0].Alignment, taCenter);
    // No band runs past the bottom margin.
    for (const TReportPage& page : pages)
        for (const TPlacedBand& band : page.Bands) EXPECT_LE(band.Box.Bottom(), 35.00 + 1e-9) << page.Number;
}

TEST_F(OrderSheet, ThePdfHoldsEveryOrderNumberInOrder) {
    WorkFolder folder("ordersheet-pdf");
    const std::vector<TReportPage> pages = Form2->QuickRep1->Prepare();
    WriteReportPdf(pages, "orders.pdf", "orders");
    EXPECT_EQ(ReadPdfInfo("orders.pdf").Pages, int(pages.size()));
    // An embedded font lets the Cyrillic headings show on a machine that lacks it.
    for (const PdfFont& font : PdfFonts("orders.pdf")) EXPECT_TRUE(font.Embedded) << font.Name;
    const std::vector<std::string> texts = PdfPageTexts("orders.pdf");
    ASSERT_EQ(texts.size(), pages.size());
    for (const TReportPage& page : pages) {
        // Restarts for each page, because positions count within one page's text.
        size_t after = 0;
        // The helper takes a list of pages and its results point to bands, so the single page is
        // kept in a named list that outlives the loop.
        const std::vector<TReportPage> onePage{page};
        for (const PlacedOnPage& band : BandsOfType(onePage, rbSubDetail)) {
            // Page numbers start at 1 and the texts at 0, so page 1 is read from texts[0].
            // Searching from the last match makes a number that stands earlier on the page fail.
            const size_t at = texts[size_t(page.Number - 1)].find(band.Band->Items[0].Text, after);
            ASSERT_NE(at, std::string::npos) << band.Band->Items[0].Text;
            after = at;
        }
    }
}

TEST_F(OrderSheet, TheWindowHoldsTheReportAndTwoButtons) {
    EXPECT_EQ(Form2->Caption(), " OrderSheet -- Отчет по связанным таблицам Заказчики --> Заказы");
    // The design sets the outer size; the frame takes 8 from the width and 27 from the height,
    // leaving 606 by 235.
    EXPECT_EQ(Form2->ClientWidth(), 614 - 8);
    EXPECT_EQ(Form2->ClientHeight(), 262 - 27);
    EXPECT_EQ(Form2->Left(), 191);
    EXPECT_EQ(Form2->QuickRep1->BoundsRect(), Bounds(0, 0, 485, 151));
    EXPECT_EQ(Form2->Button1->BoundsRect(), Bounds(24, 200, 88, 24));
    EXPECT_EQ(Form2->Button2->BoundsRect(), Bounds(128, 200, 88, 24));
    EXPECT_EQ(Form2->Button1->Caption(), "Просмотр");
    EXPECT_EQ(Form2->Button2->Caption(), "Печать");
    EXPECT_TRUE(Form2->Table1->Active());
    EXPECT_TRUE(Form2->Table2->Active());
    // Without this link the orders would not follow the customer being printed.
    EXPECT_EQ(Form2->Table2->MasterSource(), Form2->DataSource1);
}

// Runs the program as a process of its own, since the failure happens while the form is being
// built. One dialog line means one box, and the exit code is still 0.
TEST(OrderSheetProgram, AMissingOrdersTableShowsTheExceptionBoxAndNoWindow) {
    const Transcript t = RunWithoutTable("OrderSheet", "orders");
    const std::vector<std::string> lines = dialogLines(t.err);
    ASSERT_EQ(lines.size(), 1u) << t.err;
    EXPECT_NE(lines[0].find("icon=stop"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("orders"), std::string::npos) << lines[0];
    EXPECT_EQ(t.exitCode, 0);
}

}  // namespace
