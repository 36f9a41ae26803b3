#pragma once
// A result set read lazily: rows are stepped and kept only as far as someone
// asks for them. The number of rows is counted by the engine when it is asked
// for before the last row was read, so it is right without reading them all;
// once it is known, a row far ahead (the last ones, for Last) is read on its
// own, in a block around it, without stepping through the rows before it;
// only the few blocks nearest the rows last asked for are kept.
#include <map>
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

    // Whether row `index` (from 0) exists; reads on to it while the count is unknown.
    bool Exists(size_t index);
    // Reads every row from the first on to `index`; false when the result is shorter.
    bool ReadUpTo(size_t index);
    // Makes the last row readable and returns the number of rows.
    size_t ReadLast();
    // The number of rows of the whole result.
    size_t Count();
    bool CountKnown() const { return total_.has_value(); }
    // Rows known to exist: all of them once counted, else those read so far.
    size_t Known() const { return total_ ? *total_ : sequence_.Size(); }
    // Rows held in memory.
    size_t Held() const;

    // Any row below Known().
    void Read(size_t row, std::vector<Variant>& values);
    Variant Value(size_t row, int column);
    void Erase(size_t row);

private:
    bool StepOne();
    // The held rows that hold `row`, read in a block of their own when need be.
    std::pair<RowCache*, size_t> Locate(size_t row);
    String Wrapped(const String& head, const String& tail) const;

    static constexpr size_t kBlockRows = 256;
    static constexpr size_t kMaxBlocks = 4;
    Database& database_;
    std::shared_ptr<DriverStatement> statement_;
    std::vector<Variant> bindings_;
    RowCache sequence_;             // rows 0 .. n-1, as stepped
    std::map<size_t, RowCache> blocks_;  // rows read on their own, by their first row
    std::unique_ptr<DriverStatement> blockStatement_;
    bool stepped_ = false;          // the statement has reached its end
    std::optional<size_t> total_;
};
