/*
 * Builds the query behind an open table and keeps it in step with the filter and the master's row.
 * MakePlan reads the schema, checks the stored definitions, then joins order, link and filter into
 * one SELECT with its bindings. When the filter or the master's values change, an open table calls
 * CheckBrowseMode, reopens and notifies its listeners. MakePlan leaves two things for later calls:
 * linkedValues_, by which MasterChanged skips needless reopening, and tableName_, which the writes
 * use.
 */
#include "platform/data/Table.h"

#include "platform/data/CaseFold.h"
#include "platform/data/NameList.h"
#include "platform/data/RowWrites.h"
#include "platform/data/DBError.h"
#include "platform/data/SqlText.h"

namespace {
const char* kNoIndex = "Индекс '%s' не найден в таблице %s";
const char* kNoField = "Поле '%s' не найдено в таблице %s";
const char* kDefMismatch = "Поле %s таблицы %s не соответствует описанию: %s";

// The result points into the schema passed in, so it must not outlive that schema; null means no
// such column.
const TTableColumn* FindColumn(const TTableSchema& schema, const String& name) {
    for (const TTableColumn& c : schema.Columns)
        if (SameTextFolded(c.Name, name)) return &c;
    return nullptr;
}

const TIndexInfo* FindIndex(const TTableSchema& schema, const String& name) {
    for (const TIndexInfo& i : schema.Indexes)
        if (SameTextFolded(i.Name, name)) return &i;
    return nullptr;
}

const TIndexInfo* PrimaryIndex(const TTableSchema& schema) {
    for (const TIndexInfo& i : schema.Indexes)
        if (i.Primary) return &i;
    return nullptr;
}

String OrderTerm(const TIndexColumn& c, const SqlDialect& dialect) {
    const String column = QuoteName(c.Name);
    return (c.CaseInsensitive ? dialect.CaseInsensitiveOrder(column) : column) + (c.Descending ? " DESC" : "");
}
}  // namespace

// Follows the master's current row.
class TTable::MasterLink : public TDataLink {
public:
    explicit MasterLink(TTable& table) : table_(table) {}
    void ActiveChanged() override { table_.MasterChanged(); }
    void DataSetChanged() override { table_.MasterChanged(); }
    void DataSetScrolled(int) override { table_.MasterChanged(); }
    void RecordChanged(TField*) override { table_.MasterChanged(); }

private:
    TTable& table_;
};

TTable::TTable(TComponent* owner) : TDataSet(owner), masterLink_(std::make_unique<MasterLink>(*this)) {}

TTable::~TTable() {
    // Going, it follows no master: its link's leaving would open it once more.
    MasterFields.clear();
    // With MasterFields already empty, MasterChanged returns at once, whatever event this raises.
    masterLink_->SetDataSource(nullptr);
}

TDataSource* TTable::MasterSource() const { return masterLink_->DataSource(); }

void TTable::SetMasterSource(TDataSource* source) { masterLink_->SetDataSource(source); }

void TTable::SetFilter(const String& filter) {
    const String previous = filter_;
    filter_ = filter;
    try {
        // While filtering is off or the table is closed, the text is only stored; MakePlan
        // compiles it at the next opening with filtering on.
        if (filtered_) Refilter();
    } catch (...) {
        filter_ = previous;  // a filter that does not read leaves the one in force
        throw;
    }
}

void TTable::SetFiltered(bool filtered) {
    if (filtered == filtered_) return;
    filtered_ = filtered;
    Refilter();
}

void TTable::Refilter() {
    if (!Active()) return;
    CheckBrowseMode();
    Reopen(std::nullopt);
    Notify(TDataSource::Event::DataSet);
}

// Gives one value for each master field, in their order, so that positions match DetailFields.
// Without an open master that has a row, each value is null: two master fields then give two
// nulls, and since "= NULL" is true for no row in SQL, the detail shows none.
std::vector<Variant> TTable::MasterValues() const {
    std::vector<Variant> values;
    TDataSet* master = masterLink_->DataSet();
    for (const String& name : SplitNameList(MasterFields)) {
        if (master && master->Active() && !master->IsEmpty()) values.push_back(master->FieldByName(name)->Value());
        else values.emplace_back();
    }
    return values;
}

void TTable::MasterChanged() {
    if (!Active() || MasterFields.empty()) return;
    // Moving between master rows with equal link values, or editing another master field, keeps
    // the rows and the position as they are.
    if (MasterValues() == linkedValues_) return;
    CheckBrowseMode();
    Reopen(std::nullopt);
    Notify(TDataSource::Event::DataSet);
}

// Pairs fields with the master's by position: an index on A, B, C with two master fields gives A
// and B. MakePlan refuses an unknown IndexName before calling this, which is why the lookup is
// dereferenced directly.
std::vector<String> TTable::DetailFields(const TTableSchema& schema) const {
    const size_t count = SplitNameList(MasterFields).size();
    std::vector<String> fields;
    if (!IndexName.empty()) {
        for (const TIndexColumn& c : FindIndex(schema, IndexName)->Columns) fields.push_back(c.Name);
    } else if (!IndexFieldNames.empty()) {
        fields = SplitNameList(IndexFieldNames);
    } else {
        fields = SplitNameList(MasterFields);
    }
    if (fields.size() > count) fields.resize(count);
    return fields;
}

// Throws at the first difference. The message tells what the table has, not what the definition
// expected, and sizes are compared for strings only.
void TTable::CheckStoredDefs(const TTableSchema& schema) const {
    for (const TFieldDef& def : FieldDefs) {
        const TTableColumn* column = FindColumn(schema, def.Name);
        if (!column) throw EDatabaseError(Format(kNoField, def.Name.c_str(), schema.Name.c_str()));
        const TFieldKind kind = KindFromDeclaredType(column->DeclaredType);
        String problem;
        if (kind.Type != def.DataType) problem = Format("тип %s", FieldTypeName(kind.Type));
        else if (def.DataType == ftString && kind.Size != def.Size) problem = Format("размер %d", kind.Size);
        else if (def.Required != column->Required()) problem = column->Required() ? "обязательное" : "необязательное";
        if (!problem.empty())
            throw EDatabaseError(Format(kDefMismatch, def.Name.c_str(), schema.Name.c_str(), problem.c_str()));
    }
    for (const TIndexDef& def : IndexDefs) {
        // A primary definition is found by its flag, since its name is empty. Only the index's
        // presence is checked, not its columns or options.
        const TIndexInfo* index = def.Primary ? PrimaryIndex(schema) : FindIndex(schema, def.Name);
        if (!index) throw EDatabaseError(Format(kNoIndex, def.Name.c_str(), schema.Name.c_str()));
    }
}

TDataSet::Plan TTable::MakePlan() {
    Plan plan;
    plan.Db = OpenDatabase();
    const TTableSchema schema = plan.Db->Table(TableName);
    tableName_ = schema.Name;
    CheckStoredDefs(schema);
    const SqlDialect& dialect = plan.Db->Connection().Dialect();

    std::vector<String> order;
    if (!IndexName.empty()) {
        const TIndexInfo* index = FindIndex(schema, IndexName);
        if (!index) throw EDatabaseError(Format(kNoIndex, IndexName.c_str(), schema.Name.c_str()));
        for (const TIndexColumn& c : index->Columns) order.push_back(OrderTerm(c, dialect));
    } else if (!IndexFieldNames.empty()) {
        for (const String& name : SplitNameList(IndexFieldNames)) {
            const TTableColumn* column = FindColumn(schema, name);
            if (!column) throw EDatabaseError(Format(kNoField, name.c_str(), schema.Name.c_str()));
            order.push_back(QuoteName(column->Name));  // as the database spells it: names may be case-sensitive there
        }
    } else if (const TIndexInfo* primary = PrimaryIndex(schema)) {
        for (const TIndexColumn& c : primary->Columns) order.push_back(OrderTerm(c, dialect));
    }
    // Comes last, so it decides only between rows equal in the terms before it. It also means
    // ORDER BY has a term when the table has no index to follow.
    order.push_back(dialect.RowOrder());

    std::vector<String> conditions;
    if (!MasterFields.empty()) {
        // The values bound below are the ones MasterChanged later compares with, so they are read
        // once and kept.
        linkedValues_ = MasterValues();
        const std::vector<String> detail = DetailFields(schema);
        // The shorter list sets the limit: a one-column index with two master fields restricts by
        // the first alone.
        for (size_t i = 0; i < detail.size() && i < linkedValues_.size(); ++i) {
            const TTableColumn* column = FindColumn(schema, detail[i]);
            if (!column) throw EDatabaseError(Format(kNoField, detail[i].c_str(), schema.Name.c_str()));
            conditions.push_back(QuoteName(column->Name) + " = ?");
            // Bindings must follow the order of the "?" marks in the SQL: link values here, the
            // filter's after them.
            plan.Bindings.push_back(linkedValues_[i]);
        }
    }
    if (filtered_ && !filter_.empty()) {
        std::vector<TFilterField> fields;
        for (const TTableColumn& c : schema.Columns) fields.push_back({c.Name, KindFromDeclaredType(c.DeclaredType)});
        const DriverConnection& connection = plan.Db->Connection();
        TSqlCondition condition = CompileFilter(
            filter_, FilterOptions, fields, [&](const String& e) { return connection.FoldCaseExpression(e); }, dialect);
        conditions.push_back(condition.Sql);
        for (Variant& v : condition.Bindings) plan.Bindings.push_back(std::move(v));
    }

    String sql = "SELECT " + dialect.RowId() + " AS " + QuoteName(kRowIdName) + ", * FROM " + QuoteName(schema.Name);
    // Two conditions a and b become " WHERE a AND b"; with none, the clause is left out.
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    sql += " ORDER BY ";
    for (size_t i = 0; i < order.size(); ++i) sql += (i ? ", " : "") + order[i];
    plan.Select = sql;
    plan.Keyed = true;
    return plan;
}

int64_t TTable::WriteRecord(const std::vector<Variant>* old, const std::vector<Variant>& values) {
    return WriteTableRow(Db(), tableName_, Columns(), old, values);
}

void TTable::EraseRecord(const std::vector<Variant>& values) { EraseTableRow(Db(), tableName_, values); }

// Gives a new row the master's current values in its link fields, so that it belongs to the rows
// shown. A detail field that FindField does not find is passed over.
void TTable::InitNewRecord() {
    if (MasterFields.empty()) return;
    const std::vector<String> detail = DetailFields(Db().Table(tableName_));
    const std::vector<Variant> values = MasterValues();
    for (size_t i = 0; i < detail.size() && i < values.size(); ++i)
        if (TField* field = FindField(detail[i])) field->SetValue(values[i]);
}
