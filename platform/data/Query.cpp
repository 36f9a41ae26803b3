#include "platform/data/Query.h"

#include <algorithm>
#include <climits>

#include "platform/data/EngineMessages.h"
#include "platform/data/SqlText.h"

namespace {
// The statement ran; the user should know it did, and what it changed.
const char* kNoResultSet = "Команда выполнена, изменено строк: %lld; строк для показа она не вернула";

// Runs a statement to its end and returns how many rows it changed.
int64_t RunToEnd(Database& db, DriverStatement& statement, const std::vector<Variant>& bindings) {
    const int64_t before = db.Connection().TotalChanges();
    statement.Reset();
    for (size_t i = 0; i < bindings.size(); ++i) statement.Bind(static_cast<int>(i + 1), bindings[i]);
    try {
        while (statement.Step()) {
        }
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
    return db.Connection().TotalChanges() - before;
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
    sql_.OnChange = nullptr;
    Close();
}

void TQuery::Prepare() {
    if (prepared_) return;
    preparedDb_ = OpenDatabase();
    prepared_ = preparedDb_->Prepare(sql_.Text());
}

void TQuery::UnPrepare() {
    prepared_.reset();
    preparedDb_.reset();
}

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
        if (!param || !param->Bound()) ThrowEngineError(ecNoValue, name.empty() ? "?" : name);
        values.push_back(param->Value());
    }
    return values;
}

TDataSet::Plan TQuery::MakePlan() {
    Plan plan;
    plan.Statement = Statement(plan.Db);
    plan.Bindings = Bindings(*plan.Statement);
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
    rowsAffected_ = static_cast<int>(std::min<int64_t>(changed, INT_MAX));
}
