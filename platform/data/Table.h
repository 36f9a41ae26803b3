#pragma once
// A table of a database, named by its file name ("customer.db", "CUSTOMER.DB",
// "clients.dbf"). Rows come in the order of the chosen index (IndexName) or
// fields (IndexFieldNames), else the primary index's. A master source with
// master fields keeps only the rows whose key fields equal the master's
// current values. Rows are edited, inserted and deleted in place.
#include "platform/data/DataSet.h"
#include "platform/data/Filter.h"

// A field a table component expects to find (its stored definitions).
struct TFieldDef {
    String Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
};

struct TIndexDef {
    String Name;    // empty for the primary index
    String Fields;  // names separated by ";"
    bool Primary = false;
    bool Unique = false;
    bool CaseInsensitive = false;
};

class TTable : public TDataSet {
public:
    explicit TTable(TComponent* owner);
    ~TTable() override;
    String ClassName() const override { return "TTable"; }

    // Read when the table opens.
    String TableName;
    String IndexName;
    String IndexFieldNames;  // "CustNo" or "A;B": the order, and the key fields of a link
    bool ReadOnly = false;
    // Stored definitions: when given, opening checks that the table has these
    // fields with these kinds and sizes, and these indexes.
    std::vector<TFieldDef> FieldDefs;
    std::vector<TIndexDef> IndexDefs;

    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* source);
    String MasterFields;

    const String& Filter() const { return filter_; }
    void SetFilter(const String& filter);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions;

    bool CanModify() const override { return Active() && !ReadOnly; }

protected:
    Plan MakePlan() override;
    int64_t WriteRecord(const std::vector<Variant>* old, const std::vector<Variant>& values) override;
    void EraseRecord(const std::vector<Variant>& values) override;
    void InitNewRecord() override;

private:
    class MasterLink;
    void MasterChanged();
    void Refilter();
    std::vector<Variant> MasterValues() const;
    // The fields of this table that the master fields are matched with.
    std::vector<String> DetailFields(const TTableSchema& schema) const;
    void CheckStoredDefs(const TTableSchema& schema) const;

    std::unique_ptr<MasterLink> masterLink_;
    std::vector<Variant> linkedValues_;  // master values the rows are restricted to
    String filter_;
    bool filtered_ = false;
    String tableName_;  // as the database spells it, while open
};
