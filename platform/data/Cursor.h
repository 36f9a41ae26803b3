#pragma once
// A result set read lazily: rows are stepped and kept only as far as someone
// asks for them. The number of rows is counted by the engine when it is asked
// for before the last row was read, so it is right without reading them all.
#include <optional>

#include "platform/data/Database.h"

class Cursor {
public:
    // Runs `statement` with `bindings` (one value per parameter, in order).
    Cursor(Database& database, std::shared_ptr<DriverStatement> statement, std::vector<Variant> bindings);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    DriverStatement& Statement() { return *statement_; }

    // Reads on until row `index` (from 0) is there; false when the result is shorter.
    bool Has(size_t index);
    // Reads every row; returns their number.
    size_t ReadAll();
    size_t Fetched() const { return rows_.Size(); }
    bool Complete() const { return complete_; }
    // The number of rows of the whole result.
    size_t Count();

    void Read(size_t row, std::vector<Variant>& values) const { rows_.Decode(row, values); }
    Variant Value(size_t row, int column) const { return rows_.Value(row, column); }
    void Replace(size_t row, const std::vector<Variant>& values) { rows_.Replace(row, values); }
    void Erase(size_t row);

private:
    bool StepOne();

    Database& database_;
    std::shared_ptr<DriverStatement> statement_;
    std::vector<Variant> bindings_;
    RowCache rows_;
    bool complete_ = false;
    std::optional<size_t> counted_;
    size_t erased_ = 0;  // rows deleted since counting
};
