#include "platform/data/Cursor.h"

#include <algorithm>
#include <cctype>

#include "platform/data/DBError.h"

Cursor::Cursor(Database& database, std::shared_ptr<DriverStatement> statement, std::vector<Variant> bindings)
    : database_(database), statement_(std::move(statement)), bindings_(std::move(bindings)) {
    statement_->Reset();
    for (size_t i = 0; i < bindings_.size(); ++i) statement_->Bind(static_cast<int>(i + 1), bindings_[i]);
}

Cursor::~Cursor() { statement_->Reset(); }

// The statement inside another: without the semicolons and blanks that may
// end it, and with a line break so that a closing comment ends before ")".
String Cursor::Wrapped(const String& head, const String& tail) const {
    String inner = statement_->Text();
    while (!inner.empty() && (inner.back() == ';' || std::isspace(static_cast<unsigned char>(inner.back()))))
        inner.pop_back();
    return head + "(" + inner + "\n)" + tail;
}

bool Cursor::StepOne() {
    if (stepped_) return false;
    if (!statement_->Step()) {
        stepped_ = true;
        total_ = sequence_.Size();
        blocks_.clear();
        statement_->Reset();  // lets go of the read lock
        return false;
    }
    statement_->AppendRow(sequence_);
    // Rows now stepped need no block of their own.
    while (!blocks_.empty() && blocks_.begin()->first + blocks_.begin()->second.Size() <= sequence_.Size())
        blocks_.erase(blocks_.begin());
    return true;
}

bool Cursor::ReadUpTo(size_t index) {
    while (sequence_.Size() <= index)
        if (!StepOne()) return false;
    return true;
}

bool Cursor::Exists(size_t index) { return total_ ? index < *total_ : ReadUpTo(index); }

size_t Cursor::Count() {
    if (!total_) {
        try {
            auto count = database_.Prepare(Wrapped("SELECT count(*) FROM ", ""));
            for (size_t i = 0; i < bindings_.size(); ++i) count->Bind(static_cast<int>(i + 1), bindings_[i]);
            count->Step();
            total_ = static_cast<size_t>(count->Value(0).Int());
        } catch (const EDBEngineError&) {
            // A result the engine cannot count from outside (a PRAGMA, say) is counted by reading it.
            while (StepOne()) {
            }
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

std::pair<RowCache*, size_t> Cursor::Locate(size_t row) {
    if (row < sequence_.Size()) return {&sequence_, row};
    auto after = blocks_.upper_bound(row);
    if (after != blocks_.begin()) {
        auto at = std::prev(after);
        if (row < at->first + at->second.Size()) return {&at->second, row - at->first};
    }
    // A block ending with the last row when the row is near the end, else the
    // aligned block that holds it: walking back meets each block once.
    const size_t total = Count();
    if (row >= total) throw EDatabaseError("Запись не найдена");
    const size_t aligned = row - row % kBlockRows;
    const size_t first =
        std::max(sequence_.Size(), row + kBlockRows > total ? (total > kBlockRows ? total - kBlockRows : 0) : aligned);
    // Jumping about keeps only the blocks nearest the rows asked for.
    auto distance = [row](size_t from) { return from > row ? from - row : row - from; };
    while (blocks_.size() >= kMaxBlocks && !blocks_.count(first))
        blocks_.erase(std::max_element(blocks_.begin(), blocks_.end(), [&](const auto& a, const auto& b) {
            return distance(a.first) < distance(b.first);
        }));
    if (!blockStatement_) blockStatement_ = database_.Prepare(Wrapped("SELECT * FROM ", " LIMIT ? OFFSET ?"));
    blockStatement_->Reset();
    for (size_t i = 0; i < bindings_.size(); ++i) blockStatement_->Bind(static_cast<int>(i + 1), bindings_[i]);
    blockStatement_->Bind(static_cast<int>(bindings_.size() + 1), Variant(static_cast<long long>(kBlockRows)));
    blockStatement_->Bind(static_cast<int>(bindings_.size() + 2), Variant(static_cast<long long>(first)));
    RowCache& block = blocks_[first];
    block.Clear();
    while (blockStatement_->Step()) blockStatement_->AppendRow(block);
    blockStatement_->Reset();
    if (row >= first + block.Size()) throw EDatabaseError("Запись не найдена");
    return {&block, row - first};
}

void Cursor::Read(size_t row, std::vector<Variant>& values) {
    const auto [cache, at] = Locate(row);
    cache->Decode(at, values);
}

Variant Cursor::Value(size_t row, int column) {
    const auto [cache, at] = Locate(row);
    return cache->Value(at, column);
}

void Cursor::Erase(size_t row) {
    const auto [cache, at] = Locate(row);
    cache->Erase(at);
    // Rows after it move up one place.
    std::map<size_t, RowCache> moved;
    for (auto& [first, block] : blocks_) moved.emplace(first > row ? first - 1 : first, std::move(block));
    blocks_ = std::move(moved);
    if (total_) --*total_;
}
