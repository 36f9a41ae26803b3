#pragma once
// A query: the statement in its SQL lines, named parameters, run for a
// result set (Open) or for its effect (ExecSQL). A result is read-only.
// Changing the statement closes the query, unprepares it and rebuilds its
// parameters from the new text.
#include "platform/data/DataSet.h"
#include "platform/data/Params.h"
#include "platform/classes/Strings.h"

class TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* owner);
    ~TQuery() override;
    String ClassName() const override { return "TQuery"; }

    TStrings* const SQL;
    TParams* const Params;
    TParam* ParamByName(const String& name) const { return Params->ParamByName(name); }

    // Prepares the statement once; it stays prepared until the text changes.
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return prepared_ != nullptr; }

    // Runs a statement that returns no rows; RowsAffected then tells how many it changed.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    bool CanModify() const override { return Active() && !liveTable_.empty(); }

protected:
    Plan MakePlan() override;
    virtual bool WritesWholeTable() const { return false; }
    int64_t WriteRecord(const std::vector<Variant>* old, const std::vector<Variant>& values) override;
    void EraseRecord(const std::vector<Variant>& values) override;

private:
    std::shared_ptr<DriverStatement> Statement(std::shared_ptr<Database>& db);
    std::vector<Variant> Bindings(const DriverStatement& statement) const;

    TStrings sql_;
    TParams params_;
    std::shared_ptr<Database> preparedDb_;
    std::shared_ptr<DriverStatement> prepared_;
    int rowsAffected_ = -1;
    String liveTable_;  // the table a whole-table query writes, while open
};
