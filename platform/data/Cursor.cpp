#include "platform/data/Cursor.h"

#include <algorithm>
#include <cctype>

#include "platform/data/DBError.h"

namespace {
const char* kNoRecord = "Запись не найдена";
}

Cursor::Cursor(std::shared_ptr<Database> database, std::shared_ptr<DriverStatement> statement,
               std::vector<Variant> bindings)
    : database_(std::move(database)), statement_(std::move(statement)), text_(statement_->Text()),
      bindings_(std::move(bindings)) {
    const bool readsOnly = statement_->ReadsOnly();
    if (readsOnly) snapshot_ = database_->Connection().BeginSnapshot();
    reading_ = snapshot_ ? std::shared_ptr<DriverStatement>(snapshot_->Prepare(text_)) : statement_;
    Begin(readsOnly);
}

Cursor::Cursor(std::shared_ptr<Database> database, const String& select, std::vector<Variant> bindings)
    : database_(std::move(database)), bindings_(std::move(bindings)) {
    snapshot_ = database_->Connection().BeginSnapshot();
    reading_ = snapshot_ ? snapshot_->Prepare(select) : database_->Connection().Prepare(select);
    text_ = reading_->Text();
    Begin(true);
}

void Cursor::Begin(bool readsOnly) {
    const DriverStatement& described = statement_ ? *statement_ : *reading_;
    for (int c = 0; c < described.ColumnCount(); ++c) columns_.push_back(described.Column(c));
    reading_->Reset();
    Bind(*reading_);
    // Run again, it would write again: its rows are all read now, once.
    if (!readsOnly)
        while (StepOne()) {
        }
}

Cursor::~Cursor() {
    blockStatement_.reset();
    if (reading_ && !snapshot_) reading_->Reset();  // lets go of the lock
}

void Cursor::Bind(DriverStatement& statement) const {
    for (size_t i = 0; i < bindings_.size(); ++i) statement.Bind(static_cast<int>(i + 1), bindings_[i]);
}

bool Cursor::StepOne() {
    if (stepped_) return false;
    if (!reading_->Step()) {
        Finish();
        return false;
    }
    reading_->AppendRow(sequence_);
    // Rows now stepped need no block of their own.
    while (!blocks_.empty() && blocks_.begin()->first + blocks_.begin()->second.Size() <= sequence_.Size())
        blocks_.erase(blocks_.begin());
    return true;
}

void Cursor::Finish() {
    stepped_ = true;
    total_ = sequence_.Size();
    blocks_.clear();
    blockStatement_.reset();
    if (snapshot_) {
        reading_.reset();
        snapshot_.reset();
    } else {
        reading_->Reset();
    }
}

bool Cursor::ReadUpTo(size_t index) {
    while (sequence_.Size() <= index)
        if (!StepOne()) return false;
    // The driver holds the rest already: taken now, the reader goes back at
    // once for the next opening (a detail's), rather than one more connecting.
    if (!stepped_ && reading_->RestFetched())
        while (StepOne()) {
        }
    return true;
}

bool Cursor::Exists(size_t index) { return total_ ? index < *total_ : ReadUpTo(index); }

// The statement inside another: without the semicolons and blanks that may
// end it, and with a line break so that a closing comment ends before ")";
// named, as some engines want every subquery to be.
String Cursor::Wrapped(const String& head, const String& tail) const {
    String inner = text_;
    while (!inner.empty() && (inner.back() == ';' || std::isspace(static_cast<unsigned char>(inner.back()))))
        inner.pop_back();
    return head + "(" + inner + "\n) AS dl_rows" + tail;
}

std::unique_ptr<DriverStatement> Cursor::PrepareAlongside(const String& sql) {
    auto statement = snapshot_ ? snapshot_->Prepare(sql) : database_->Connection().Prepare(sql);
    Bind(*statement);
    return statement;
}

size_t Cursor::Count() {
    if (total_) return *total_;
    try {
        auto count = PrepareAlongside(Wrapped("SELECT count(*) FROM ", ""));
        count->Step();
        total_ = static_cast<size_t>(count->Value(0).Int());
    } catch (const EDBEngineError&) {
        // A result the engine cannot count from outside (a PRAGMA, say) is counted by reading it.
        while (StepOne()) {
        }
    }
    return *total_;
}

size_t Cursor::ReadLast() {
    const size_t count = Count();
    if (count > 0 && !stepped_) Locate(count - 1);
    return count;
}

size_t Cursor::Held() const {
    size_t held = sequence_.Size();
    for (const auto& [first, block] : blocks_) held += block.Size();
    return held;
}

std::optional<std::pair<RowCache*, size_t>> Cursor::Find(size_t row) {
    if (row < sequence_.Size()) return std::pair(&sequence_, row);
    auto after = blocks_.upper_bound(row);
    if (after == blocks_.begin()) return std::nullopt;
    auto at = std::prev(after);
    if (row >= at->first + at->second.Size()) return std::nullopt;
    return std::pair(&at->second, row - at->first);
}

std::pair<RowCache*, size_t> Cursor::Locate(size_t row) {
    if (auto found = Find(row)) return *found;
    // A block ending with the last row when the row is near the end, else the
    // aligned block that holds it: walking back meets each block once.
    const size_t total = Count();
    if (row >= total) throw EDatabaseError(kNoRecord);
    const size_t aligned = row - row % kBlockRows;
    const size_t first =
        std::max(sequence_.Size(), row + kBlockRows > total ? (total > kBlockRows ? total - kBlockRows : 0) : aligned);
    if (!blockStatement_) blockStatement_ = PrepareAlongside(Wrapped("SELECT * FROM ", " LIMIT ? OFFSET ?"));
    blockStatement_->Reset();
    blockStatement_->Bind(static_cast<int>(bindings_.size() + 1), Variant(static_cast<long long>(kBlockRows)));
    blockStatement_->Bind(static_cast<int>(bindings_.size() + 2), Variant(static_cast<long long>(first)));
    RowCache block;
    while (blockStatement_->Step()) blockStatement_->AppendRow(block);
    blockStatement_->Reset();
    Keep(first, std::move(block), row);
    if (auto found = Find(row)) return *found;
    throw EDatabaseError(kNoRecord);
}

void Cursor::Keep(size_t first, RowCache&& rows, size_t near) {
    // Jumping about keeps only the blocks nearest the rows asked for.
    auto distance = [near](size_t from) { return from > near ? from - near : near - from; };
    blocks_.erase(first);
    while (blocks_.size() >= kMaxBlocks)
        blocks_.erase(std::max_element(blocks_.begin(), blocks_.end(), [&](const auto& a, const auto& b) {
            return distance(a.first) < distance(b.first);
        }));
    blocks_.emplace(first, std::move(rows));
}

void Cursor::Read(size_t row, std::vector<Variant>& values) {
    const auto [cache, at] = Locate(row);
    cache->Decode(at, values);
}

Variant Cursor::Value(size_t row, int column) {
    const auto [cache, at] = Locate(row);
    return cache->Value(at, column);
}
