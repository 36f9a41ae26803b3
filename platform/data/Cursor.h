#pragma once
// A result set read lazily: rows are stepped and kept only as far as someone
// asks for them. Everything one cursor reads comes from one state of the
// database: a snapshot of its own where the database offers one (WAL mode),
// else the lock its unfinished statement holds, which keeps other writers
// out. Rows far ahead, the count and the last rows come from a second run of
// the same statement in that same state, stepped on without keeping what it
// passes, so they are the very rows the first run meets; only the few blocks
// nearest the rows last asked for are kept. A statement that writes runs
// once, to its end, as the cursor begins.
#include <map>
#include <optional>

#include "platform/data/Database.h"

class Cursor {
public:
    // Runs `statement` with `bindings` (one value per parameter, in order).
    Cursor(std::shared_ptr<Database> database, std::shared_ptr<DriverStatement> statement,
           std::vector<Variant> bindings);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The statement as the data set prepared it, for its columns.
    const DriverStatement& Statement() const { return *statement_; }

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
    void Bind(DriverStatement& statement) const;
    bool StepOne();
    // Every row is held: the state read so far is let go.
    void Finish();
    // The held rows that hold `row`, read in a block of their own when need be.
    std::pair<RowCache*, size_t> Locate(size_t row);
    std::optional<std::pair<RowCache*, size_t>> Find(size_t row);
    // Steps the second run to its end, for the count; keeping the last rows it meets on the way.
    size_t RunToEnd(bool keepLast);
    // The second run, from its start when it is past `row`.
    DriverStatement& SeekerBefore(size_t row);
    void Keep(size_t first, RowCache&& rows, size_t near);

    static constexpr size_t kBlockRows = 256;
    static constexpr size_t kMaxBlocks = 4;
    std::shared_ptr<Database> database_;
    std::shared_ptr<DriverStatement> statement_;
    std::vector<Variant> bindings_;
    // Declared before the statements prepared on it, so it goes after them.
    std::unique_ptr<DriverSnapshot> snapshot_;
    std::shared_ptr<DriverStatement> reading_;  // the first run: rows 0 .. n-1
    std::unique_ptr<DriverStatement> seeker_;   // the second run, at row seekerAt_
    size_t seekerAt_ = 0;
    RowCache sequence_;                  // rows 0 .. n-1, as stepped
    std::map<size_t, RowCache> blocks_;  // rows read on their own, by their first row
    bool stepped_ = false;               // the first run has reached its end
    std::optional<size_t> total_;
};
