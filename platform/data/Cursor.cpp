#include "platform/data/Cursor.h"

#include <cctype>

#include "platform/data/DBError.h"

namespace {
// The statement inside a count: without the semicolons and blanks that may
// end it, and with a line break so that a closing comment ends before ")".
String CountStatement(const String& sql) {
    String inner = sql;
    while (!inner.empty() && (inner.back() == ';' || std::isspace(static_cast<unsigned char>(inner.back()))))
        inner.pop_back();
    return "SELECT count(*) FROM (" + inner + "\n)";
}
}  // namespace

Cursor::Cursor(Database& database, std::shared_ptr<DriverStatement> statement, std::vector<Variant> bindings)
    : database_(database), statement_(std::move(statement)), bindings_(std::move(bindings)) {
    statement_->Reset();
    for (size_t i = 0; i < bindings_.size(); ++i) statement_->Bind(static_cast<int>(i + 1), bindings_[i]);
}

Cursor::~Cursor() { statement_->Reset(); }

bool Cursor::StepOne() {
    if (complete_) return false;
    if (!statement_->Step()) {
        complete_ = true;
        statement_->Reset();  // lets go of the read lock
        return false;
    }
    statement_->AppendRow(rows_);
    return true;
}

bool Cursor::Has(size_t index) {
    while (rows_.Size() <= index)
        if (!StepOne()) return false;
    return true;
}

size_t Cursor::ReadAll() {
    while (StepOne()) {
    }
    return rows_.Size();
}

size_t Cursor::Count() {
    if (complete_) return rows_.Size();
    if (!counted_) {
        try {
            auto count = database_.Prepare(CountStatement(statement_->Text()));
            for (size_t i = 0; i < bindings_.size(); ++i) count->Bind(static_cast<int>(i + 1), bindings_[i]);
            count->Step();
            counted_ = static_cast<size_t>(count->Value(0).Int());
            erased_ = 0;
        } catch (const EDBEngineError&) {
            // A result the engine cannot count from outside (a PRAGMA, say) is counted by reading it.
            return ReadAll();
        }
    }
    return *counted_ - erased_;
}

void Cursor::Erase(size_t row) {
    rows_.Erase(row);
    if (counted_) ++erased_;
}
