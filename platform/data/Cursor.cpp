#include "platform/data/Cursor.h"

#include <algorithm>
#include <limits>

#include "platform/data/DBError.h"

namespace {
const char* kNoRecord = "Запись не найдена";
}

Cursor::Cursor(std::shared_ptr<Database> database, std::shared_ptr<DriverStatement> statement,
               std::vector<Variant> bindings)
    : database_(std::move(database)), statement_(std::move(statement)), bindings_(std::move(bindings)) {
    const bool readsOnly = statement_->ReadsOnly();
    if (readsOnly) snapshot_ = database_->Connection().BeginSnapshot();
    reading_ = snapshot_ ? std::shared_ptr<DriverStatement>(snapshot_->Prepare(statement_->Text())) : statement_;
    reading_->Reset();
    Bind(*reading_);
    // Run again, it would write again: its rows are all read now, once.
    if (!readsOnly)
        while (StepOne()) {
        }
}

Cursor::~Cursor() {
    seeker_.reset();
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
    seeker_.reset();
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
    return true;
}

bool Cursor::Exists(size_t index) { return total_ ? index < *total_ : ReadUpTo(index); }

DriverStatement& Cursor::SeekerBefore(size_t row) {
    if (!seeker_) {
        seeker_ = snapshot_ ? snapshot_->Prepare(statement_->Text()) : database_->Connection().Prepare(statement_->Text());
        Bind(*seeker_);
        seekerAt_ = 0;
    } else if (seekerAt_ > row) {
        seeker_->Reset();
        seekerAt_ = 0;
    }
    return *seeker_;
}

size_t Cursor::Count() { return total_ ? *total_ : RunToEnd(false); }

size_t Cursor::ReadLast() {
    const size_t count = total_ ? *total_ : RunToEnd(true);
    if (count > 0 && !stepped_) Locate(count - 1);
    return count;
}

size_t Cursor::RunToEnd(bool keepLast) {
    DriverStatement& seeker = SeekerBefore(std::numeric_limits<size_t>::max());
    RowCache last;
    size_t lastFirst = seekerAt_;
    while (seeker.Step()) {
        ++seekerAt_;
        if (!keepLast) continue;
        if ((seekerAt_ - 1) % kBlockRows == 0 && last.Size() > 0) {
            last.Clear();
            lastFirst = seekerAt_ - 1;
        }
        seeker.AppendRow(last);
    }
    total_ = seekerAt_;
    if (last.Size() > 0 && lastFirst + last.Size() > sequence_.Size()) Keep(lastFirst, std::move(last), *total_);
    return *total_;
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
    if (total_ && row >= *total_) throw EDatabaseError(kNoRecord);
    // The aligned block that holds it: walking back meets each block once.
    const size_t first = std::max(sequence_.Size(), row - row % kBlockRows);
    DriverStatement& seeker = SeekerBefore(first);
    RowCache block;
    while (seekerAt_ < first + kBlockRows) {
        if (!seeker.Step()) {
            total_ = seekerAt_;
            break;
        }
        if (seekerAt_ >= first) seeker.AppendRow(block);
        ++seekerAt_;
    }
    if (block.Size() > 0) Keep(first, std::move(block), row);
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
