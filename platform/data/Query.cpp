#include "platform/data/Query.h"

#include "platform/data/EngineMessages.h"
#include "platform/data/SqlText.h"

namespace {
const char* kNoResultSet = "Запрос не вернул набора данных";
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
        plan.Statement->Reset();
        for (size_t i = 0; i < plan.Bindings.size(); ++i) plan.Statement->Bind(static_cast<int>(i + 1), plan.Bindings[i]);
        while (plan.Statement->Step()) {
        }
        plan.Statement->Reset();
        throw EDatabaseError(kNoResultSet);
    }
    return plan;
}

void TQuery::ExecSQL() {
    std::shared_ptr<Database> db;
    auto statement = Statement(db);
    const std::vector<Variant> bindings = Bindings(*statement);
    statement->Reset();
    for (size_t i = 0; i < bindings.size(); ++i) statement->Bind(static_cast<int>(i + 1), bindings[i]);
    try {
        while (statement->Step()) {
        }
    } catch (...) {
        statement->Reset();
        throw;
    }
    statement->Reset();
    rowsAffected_ = db->Connection().Changes();
}
