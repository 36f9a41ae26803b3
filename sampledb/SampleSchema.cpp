/*
 * Holds the definitions of the sample tables and turns them into SQL. The same entries serve three
 * uses: lookup by name, the definitions stored in table components, and the CREATE statements for
 * a database. A change to a field therefore reaches all of them, and the rows in SampleData.cpp,
 * which are matched by position, must change with it.
 */
#include "sampledb/SampleSchema.h"

#include <algorithm>

#include "platform/data/CaseFold.h"
#include "platform/data/NameList.h"
#include "platform/data/SqlText.h"

namespace {
// A field gives its name, type, size and whether it is required, the last two only where needed. A
// primary key has an empty index name, since it is written inside the table's own statement. The
// clients table has no index and so no key. The sizes are limits the row generator keeps to, so
// narrowing one means checking the words and cuts there.
const std::vector<TSampleTable> kTables = {
    {"customer", "customer.db",
     {{"CustNo", ftFloat}, {"Company", ftString, 30}, {"Addr1", ftString, 30}, {"Addr2", ftString, 30},
      {"City", ftString, 15}, {"State", ftString, 20}, {"Zip", ftString, 10}, {"Country", ftString, 20},
      {"Phone", ftString, 15}, {"FAX", ftString, 15}, {"TaxRate", ftFloat}, {"Contact", ftString, 20},
      {"LastInvoiceDate", ftDateTime}},
     {{"", "CustNo", true, true, false}, {"ByCompany", "Company", false, false, true}}},
    {"orders", "orders.db",
     {{"OrderNo", ftFloat}, {"CustNo", ftFloat, 0, true}, {"SaleDate", ftDateTime}, {"ShipDate", ftDateTime},
      {"EmpNo", ftInteger, 0, true}, {"ShipToContact", ftString, 20}, {"ShipToAddr1", ftString, 30},
      {"ShipToAddr2", ftString, 30}, {"ShipToCity", ftString, 15}, {"ShipToState", ftString, 20},
      {"ShipToZip", ftString, 10}, {"ShipToCountry", ftString, 20}, {"ShipToPhone", ftString, 15},
      {"ShipVIA", ftString, 7}, {"PO", ftString, 15}, {"Terms", ftString, 6}, {"PaymentMethod", ftString, 7},
      {"ItemsTotal", ftCurrency}, {"TaxRate", ftFloat}, {"Freight", ftCurrency}, {"AmountPaid", ftCurrency}},
     {{"", "OrderNo", true, true, false}, {"CustNo", "CustNo", false, false, false}}},
    {"employee", "employee.db",
     {{"EmpNo", ftInteger}, {"LastName", ftString, 20}, {"FirstName", ftString, 15}, {"PhoneExt", ftString, 4},
      {"HireDate", ftDateTime}, {"Salary", ftFloat}},
     {{"", "EmpNo", true, true, false}, {"ByName", "LastName;FirstName", false, false, true}}},
    {"Country", "country.db",
     {{"Name", ftString, 24}, {"Capital", ftString, 24}, {"Continent", ftString, 24}, {"Area", ftFloat},
      {"Population", ftFloat}},
     {{"", "Name", true, true, false}}},
    {"clients", "clients.dbf",
     {{"LAST_NAME", ftString, 20}, {"FIRST_NAME", ftString, 20}, {"ACCT_NBR", ftFloat}, {"ADDRESS_1", ftString, 20},
      {"CITY", ftString, 20}, {"STATE", ftString, 2}, {"ZIP", ftString, 5}, {"TELEPHONE", ftString, 12},
      {"DATE_OPEN", ftDate}, {"SS_NUMBER", ftFloat}, {"PICTURE", ftString, 15}, {"BIRTH_DATE", ftDate},
      {"RISK_LEVEL", ftString, 8}, {"OCCUPATION", ftString, 20}, {"OBJECTIVES", ftString, 10},
      {"INTERESTS", ftString, 120}, {"IMAGE", ftTypedBinary}},
     {}},
};

// Kept apart from kTables, so SampleTable does not find it by name and the sample databases do not
// contain it.
const TSampleTable kPeople = {"Test", "Test", {{"ID", ftInteger}, {"name", ftString, 50}, {"surname", ftString, 50}},
                              {{"", "ID", true, true, false}}};
}  // namespace

const std::vector<TSampleTable>& SampleTables() { return kTables; }
const TSampleTable& PeopleTable() { return kPeople; }

// Takes the first entry whose name or file name matches, so "CUSTOMER" and "customer.db" give the
// same table. The reference points into the constant list and stays valid while the program runs.
const TSampleTable& SampleTable(const String& name) {
    for (const TSampleTable& t : kTables)
        if (SameTextFolded(t.Name, name) || SameTextFolded(t.FileName, name)) return t;
    throw Exception("No sample table " + name);
}

void StoreSampleDefs(TTable& table, const String& name) {
    // An unknown name throws here, before the component is changed.
    const TSampleTable& t = SampleTable(name);
    table.FieldDefs = t.Fields;
    table.IndexDefs = t.Indexes;
}

std::vector<String> CreateStatements(const TSampleTable& table, const SqlDialect& dialect) {
    // SQLite lets null into a primary key other than the row id: a key's fields refuse it here.
    std::vector<String> keyFields;
    // A table is expected to have one primary index at most; with several, the last would decide
    // the key fields. Without one the list stays empty, and only fields marked required refuse
    // null.
    for (const TIndexDef& index : table.Indexes)
        if (index.Primary) keyFields = SplitNameList(index.Fields);
    auto inKey = [&](const String& field) {
        return std::any_of(keyFields.begin(), keyFields.end(), [&](const String& k) { return SameTextFolded(k, field); });
    };
    String create = "CREATE TABLE " + QuoteName(table.Name) + " (";
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        const TFieldDef& f = table.Fields[i];
        // In orders, OrderNo gets NOT NULL from the key, CustNo and EmpNo from their required
        // flag.
        create += (i ? ", " : "") + QuoteName(f.Name) + " " + dialect.DeclaredType({f.DataType, f.Size}) +
                  (f.Required || inKey(f.Name) ? " NOT NULL" : "");
    }
    std::vector<String> statements;
    std::vector<String> indexes;
    // The primary key is added to the still open CREATE TABLE text, and every other index becomes
    // a statement of its own. The primary test comes first, so a key that is also marked unique
    // does not get a second index.
    for (const TIndexDef& index : table.Indexes) {
        // Each column is wrapped separately: ByName on employee orders both LastName and FirstName
        // without regard to case.
        String columns;
        for (const String& field : SplitNameList(index.Fields))
            columns += (columns.empty() ? "" : ", ") +
                       (index.CaseInsensitive ? dialect.CaseInsensitiveOrder(QuoteName(field)) : QuoteName(field));
        if (index.Primary) create += ", PRIMARY KEY (" + columns + ")";
        else
            indexes.push_back(String(index.Unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + QuoteName(index.Name) +
                              " ON " + QuoteName(table.Name) + " (" + columns + ")");
    }
    // The table comes first, because an index can only be created on a table that exists. Employee
    // gives two statements, clients just one.
    statements.push_back(create + ")");
    statements.insert(statements.end(), indexes.begin(), indexes.end());
    return statements;
}
