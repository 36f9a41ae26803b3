#pragma once
// A report built in code over the test database's employee table: a title,
// a column header, a detail band with LastName, and a summary, on a small
// page whose numbers make the breaks easy to count.
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"
#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"
#include "testing/WorkFolder.h"

class ReportFixture {
public:
    ReportFixture();
    ~ReportFixture();

    TestDatabase db;
    TComponent owner{nullptr};
    TTable* table;
    TQuickRep* report;
    TQRBand* title;
    TQRBand* header;
    TQRBand* detail;
    TQRBand* summary;
    TQRDBText* name;

    // Adds an element of the kind to a band, with a box.
    template <class T> T* Put(TQRBand* band, double left, double top, double width, double height) {
        T* element = new T(&owner);
        element->SetParent(band);
        element->Left = left;
        element->Top = top;
        element->Width = width;
        element->Height = height;
        return element;
    }
    TQRLabel* Label(TQRBand* band, const String& caption, double left = 1);
    TQRExpr* Expr(TQRBand* band, const String& expression, double left = 1);
    // Employees added with names Extra001 …, each with a salary.
    void AddEmployees(int count);
};
