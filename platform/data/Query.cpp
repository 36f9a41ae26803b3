/*
 * Runs the SQL text of a query, either as a data set to show or as a command. MakePlan turns a
 * bare "select * from Name" into a keyed plan when whole-table writing is on, and later writes and
 * erasures go to the table it left in liveTable_. Other text goes through Statement and Bindings,
 * which ExecSQL uses too. A change of the text closes the data set, drops the prepared statement
 * and rebuilds the parameters.
 */
#include "platform/data/Query.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

#include "platform/data/CaseFold.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/RowWrites.h"
#include "platform/data/SqlText.h"

namespace {
// The statement ran; the user should know it did, and what it changed.
const char* kNoResultSet = "Команда выполнена, изменено строк: %lld; строк для показа она не вернула";

// Runs a statement to its end and returns how many rows it changed.
int64_t RunToEnd(Database& db, DriverStatement& statement, const std::vector<Variant>& bindings) {
    // The count is the difference of the connection's running total: 10 before and 13 after gives
    // 3.
    const int64_t before = db.Connection().TotalChanges();
    statement.Reset();
    // Parameters are numbered from 1, the vector from 0.
    for (size_t i = 0; i < bindings.size(); ++i) statement.Bind(static_cast<int>(i + 1), bindings[i]);
    try {
        while (statement.Step()) {
        }
    } catch (...) {
        // A prepared statement outlives this call, so a failed run must not leave it half stepped.
        statement.Reset();
        throw;
    }
    statement.Reset();
    return db.Connection().TotalChanges() - before;
}

// The cast matters: isalnum is undefined for a negative char, which bytes beyond ASCII can be.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The table of "select * from Name", in any case and spacing, a semicolon
// allowed at the end; nothing for any other statement.
std::optional<String> WholeTable(const String& sql) {
    size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    };
    const auto word = [&] {
        skipBlanks();
        const size_t from = at;
        while (at < sql.size() && IsNameChar(sql[at])) ++at;
        // Empty when no name character follows, so a quoted table name is not matched.
        return sql.substr(from, at - from);
    };
    if (!SameTextFolded(word(), "select")) return std::nullopt;
    skipBlanks();
    if (at == sql.size() || sql[at++] != '*') return std::nullopt;
    if (!SameTextFolded(word(), "from")) return std::nullopt;
    const String table = word();
    if (table.empty() || std::isdigit(static_cast<unsigned char>(table[0]))) return std::nullopt;
    skipBlanks();
    if (at < sql.size() && sql[at] == ';') ++at;
    skipBlanks();
    // Leftover text means a larger statement: "select * from T where x = 1" stops at the "w" and
    // is not a whole table.
    if (at != sql.size()) return std::nullopt;
    return table;
}
}

TQuery::TQuery(TComponent* owner) : TDataSet(owner), SQL(&sql_), Params(&params_) {
    sql_.OnChange = [this](TObject*) {
        Close();
        UnPrepare();
        params_.Rebuild(ParamNames(sql_.Text()));
    };
}

TQuery::~TQuery() {
    // The handler captures this, so it is detached before teardown begins.
    sql_.OnChange = nullptr;
    Close();
}

void TQuery::Prepare() {
    if (prepared_) return;
    preparedDb_ = OpenDatabase();
    prepared_ = preparedDb_->Prepare(sql_.Text());
}

void TQuery::UnPrepare() {
    // The statement is released before the database it was prepared on.
    prepared_.reset();
    preparedDb_.reset();
}

// Hands back the prepared statement with its own database, or prepares a fresh one that lasts as
// long as the caller's pointer.
std::shared_ptr<DriverStatement> TQuery::Statement(std::shared_ptr<Database>& db) {
    if (prepared_) {
        db = preparedDb_;
        return prepared_;
    }
    db = OpenDatabase();
    return db->Prepare(sql_.Text());
}

std::vector<Variant> TQuery::Bindings(const DriverStatement& statement) const {
    std::vector<Variant> values;
    for (int i = 1; i <= statement.ParamCount(); ++i) {
        String name = statement.ParamName(i);
        if (!name.empty()) name.erase(0, 1);  // the marker
        const TParam* param = Params->FindParam(name);
        // An unbound parameter stops the run here, before any step; one without a name is reported
        // as "?".
        if (!param || !param->Bound()) ThrowEngineError(ecNoValue, name.empty() ? "?" : name);
        values.push_back(param->Value());
    }
    return values;
}

TDataSet::Plan TQuery::MakePlan() {
    Plan plan;
    // Cleared first, so a plan that fails or is not keyed leaves no table from an earlier one.
    liveTable_.clear();
    if (const auto table = WritesWholeTable() ? WholeTable(sql_.Text()) : std::nullopt) {
        plan.Db = OpenDatabase();
        const auto schema = plan.Db->Connection().Describe(BaseTableName(*table));
        // The statement names no file: the error does, so the user knows where it looked.
        if (!schema) ThrowEngineError(ecUnknownTable, *table + " (" + plan.Db->Connection().Path() + ")");
        const String name = schema->Name;
        const SqlDialect& dialect = plan.Db->Connection().Dialect();
        // The row id comes first under its own alias, ahead of the table's columns.
        plan.Select = "SELECT " + dialect.RowId() + " AS " + QuoteName(kRowIdName) + ", * FROM " + QuoteName(name) +
                      " ORDER BY " + dialect.RowOrder();
        plan.Keyed = true;
        liveTable_ = name;
        return plan;
    }
    plan.Statement = Statement(plan.Db);
    plan.Bindings = Bindings(*plan.Statement);
    // Opening a statement without columns still executes it; the exception then reports the row
    // count in place of a plan.
    if (plan.Statement->ColumnCount() == 0) {
        // The engine runs it; there is just nothing to show.
        const int64_t changed = RunToEnd(*plan.Db, *plan.Statement, plan.Bindings);
        throw EDatabaseError(Format(kNoResultSet, static_cast<long long>(changed)));
    }
    return plan;
}

void TQuery::ExecSQL() {
    std::shared_ptr<Database> db;
    auto statement = Statement(db);
    const int64_t changed = RunToEnd(*db, *statement, Bindings(*statement));
    // Clamped before narrowing: 3000000000 changed rows are stored as 2147483647.
    rowsAffected_ = static_cast<int>(std::min<int64_t>(changed, INT_MAX));
}

int64_t TQuery::WriteRecord(const std::vector<Variant>* old, const std::vector<Variant>& values) {
    return WriteTableRow(Db(), liveTable_, Columns(), old, values);
}

void TQuery::EraseRecord(const std::vector<Variant>& values) { EraseTableRow(Db(), liveTable_, values); }
