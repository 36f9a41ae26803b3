#pragma once
// A result set read lazily: rows are stepped and kept only as far as someone
// asks for them. Everything one cursor reads comes from one state of the
// database: a snapshot of its own where the database offers one (WAL mode),
// else the lock its unfinished statement holds, which keeps other writers
// out. In that state the engine counts the rows when they are not all read,
// and a row far ahead (the last ones, for Last) is read on its own, in a
// block around it, by the statement wrapped in a count or a page, without
// stepping through the rows before it; only the few blocks nearest the rows
// last asked for are kept. A statement that writes is never wrapped: it runs
// once, to its end, as the cursor begins.
#include <map>
#include <optional>

#include "platform/data/Database.h"

class Cursor {
public:
    // Runs `statement` with `bindings` (one value per parameter, in order).
    Cursor(std::shared_ptr<Database> database, std::shared_ptr<DriverStatement> statement,
           std::vector<Variant> bindings);
    // Runs `select`, a statement that only reads, prepared in the cursor's own
    // state alone (a table's rows: nothing to prepare once for many openings).
    Cursor(std::shared_ptr<Database> database, const String& select, std::vector<Variant> bindings);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const std::vector<TColumnInfo>& Columns() const { return columns_; }
    // Whether it runs `statement`, prepared by the data set.
    bool Runs(const DriverStatement* statement) const { return statement && statement == statement_.get(); }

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

private:
    // Binds the values to the reading statement and, for a statement that
    // writes, runs it to its end.
    void Begin(bool readsOnly);
    void Bind(DriverStatement& statement) const;
    bool StepOne();
    // Every row is held: the state read so far is let go.
    void Finish();
    // The held rows that hold `row`, read in a block of their own when need be.
    std::pair<RowCache*, size_t> Locate(size_t row);
    std::optional<std::pair<RowCache*, size_t>> Find(size_t row);
    // The statement inside another, and one prepared in the same state with the same values bound.
    String Wrapped(const String& head, const String& tail) const;
    std::unique_ptr<DriverStatement> PrepareAlongside(const String& sql);
    void Keep(size_t first, RowCache&& rows, size_t near);

    static constexpr size_t kBlockRows = 256;
    static constexpr size_t kMaxBlocks = 4;
    std::shared_ptr<Database> database_;
    std::shared_ptr<DriverStatement> statement_;  // the data set's, if it prepared one
    String text_;
    std::vector<TColumnInfo> columns_;
    std::vector<Variant> bindings_;
    // Declared before the statements prepared on it, so it goes after them.
    std::unique_ptr<DriverSnapshot> snapshot_;
    std::shared_ptr<DriverStatement> reading_;  // steps rows 0 .. n-1
    std::unique_ptr<DriverStatement> blockStatement_;
    RowCache sequence_;                  // rows 0 .. n-1, as stepped
    std::map<size_t, RowCache> blocks_;  // rows read on their own, by their first row
    bool stepped_ = false;               // the statement has reached its end
    std::optional<size_t> total_;
};
