/*
 * The constructor wires a table and a report to one owner, stands four bands on the page, and
 * opens the table last, once the bound LastName field is in place. Label and Expr go through Put,
 * which sets the parent and the box. The destructor closes the table before the members go, owner
 * first and db after it.
 */
#include "platform/reports/test/ReportFixture.h"

ReportFixture::ReportFixture() {
    table = new TTable(&owner);
    table->DatabaseName = TestDatabase::kAlias;
    table->TableName = "employee";
    report = new TQuickRep(&owner);
    report->DataSet = table;
    report->ReportTitle = "Test";
    report->Page.PaperSize = Custom;
    // The margins leave 90 by 20; two gaps of 2 leave 86 for three columns, about 28.7 each.
    report->Page.Width = 100;
    report->Page.Length = 30;
    report->Page.TopMargin = report->Page.BottomMargin = report->Page.LeftMargin = report->Page.RightMargin = 5;
    report->Page.Columns = 3;
    report->Page.ColumnSpace = 2;
    auto band = [&](TQRBandType type, double height, const char* name) {
        TQRBand* b = new TQRBand(&owner);
        b->Name = name;
        b->BandType = type;
        b->Height = height;
        b->SetParent(report);
        return b;
    };
    title = band(rbTitle, 5, "Title");
    header = band(rbColumnHeader, 4, "Header");
    detail = band(rbDetail, 5, "Detail");
    summary = band(rbSummary, 5, "Summary");
    Label(title, "Staff");
    Label(header, "Name");
    name = Put<TQRDBText>(detail, 1, 0, 20, 4);
    name->DataSet = table;
    name->DataField = "LastName";
    table->Open();
}

ReportFixture::~ReportFixture() { table->Close(); }

TQRLabel* ReportFixture::Label(TQRBand* band, const String& caption, double left) {
    TQRLabel* label = Put<TQRLabel>(band, left, 0, 20, 4);
    label->Caption = caption;
    return label;
}

TQRExpr* ReportFixture::Expr(TQRBand* band, const String& expression, double left) {
    TQRExpr* expr = Put<TQRExpr>(band, left, 0, 20, 4);
    expr->SetExpression(expression);
    return expr;
}

// Employee 7 gets id 107, name Extra007 and salary 7000. Numbering starts at 1 on each call, so a
// second call writes the same ids again. The table is reopened after the commit to read the new
// rows.
void ReportFixture::AddEmployees(int count) {
    table->Close();
    String sql = "BEGIN;";
    for (int i = 1; i <= count; ++i)
        sql += "INSERT INTO employee VALUES (" + std::to_string(100 + i) + ", 'Extra" + (i < 10 ? "00" : i < 100 ? "0" : "") +
               std::to_string(i) + "', 'X', '1990-01-01', " + std::to_string(1000 * i) + ");";
    db.Exec(sql + "COMMIT;");
    table->Open();
}
