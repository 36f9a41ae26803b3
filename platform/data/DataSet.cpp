/*
 * Keeps a current row over a lazily read cursor, with a one-record buffer through which rows are
 * both shown and edited. Open makes a plan, runs it as a cursor and binds the fields to its
 * columns; moves then load a row into the buffer, and Post or Delete hands the buffer to the
 * overridable write methods and runs the plan again. While a record is being inserted it takes a
 * place of its own among the rows, so positions seen from outside and rows of the cursor differ
 * from there on. Changes of state end in Notify, which passes them to the attached sources.
 */
#include "platform/data/DataSet.h"

#include <algorithm>

#include "platform/data/Aliases.h"
#include "platform/data/CaseFold.h"
#include "platform/data/NameList.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/Locale.h"

namespace {
const char* kNotOpen = "Набор данных закрыт";
const char* kNoField = "Поле '%s' не найдено";
const char* kFieldKind = "Поле '%s' имеет тип %s, а не %s";
const char* kNotEditing = "Набор данных не в режиме редактирования";
const char* kReadOnly = "Набор данных нельзя изменять";
const char* kEmpty = "Набор данных пуст";
const char* kNoRecord = "Запись не найдена";
const char* kKeyCount = "Полей поиска %d, а значений %d";

using Event = TDataSource::Event;

// The kind of a column: its declared type, or for an expression the kind of its first value.
TFieldKind ColumnKind(const TColumnInfo& column, const Variant& firstValue) {
    const TFieldKind declared = KindFromDeclaredType(column.DeclaredType);
    if (declared.Type != ftUnknown) return declared;
    switch (firstValue.kind()) {
        case Variant::Kind::Integer: return {ftInteger, 0};
        case Variant::Kind::Float: return {ftFloat, 0};
        case Variant::Kind::Bytes: return {ftTypedBinary, 0};
        // Text ends here, and so does a null first value or a result without rows, where nothing
        // tells the kind.
        default: return {ftString, 255};
    }
}

// One field's test in a locate.
struct KeyMatch {
    int Column;
    bool IsString;
    bool IsDate;
    Variant Sought;  // stored form; folded text for case-insensitive strings
    bool CaseInsensitive;
    bool Partial;

    bool Matches(const Variant& stored) const {
        // A null is found only by a null: it matches no text, not even an empty one.
        if (Sought.IsNull()) return stored.IsNull();
        if (stored.IsNull()) return false;
        // A column of string type may still hold numbers, so these are compared by their text: a
        // stored integer 12 is found by "12".
        if (IsString) {
            const String text = stored.kind() == Variant::Kind::Text ? stored.Text()
                                : stored.kind() == Variant::Kind::Integer ? IntToStr(stored.Int())
                                : stored.kind() == Variant::Kind::Float ? FloatToText(stored.Float())
                                                                          : String();
            const String have = CaseInsensitive ? FoldCase(text) : text;
            // With a partial key "Ива" finds "Иванов", and an empty key finds the first value that
            // is not null.
            return Partial ? have.compare(0, Sought.Text().size(), Sought.Text()) == 0 : have == Sought.Text();
        }
        if (IsDate) {
            // Stored as ISO texts, with or without the time of day.
            const auto have = stored.kind() == Variant::Kind::Text ? IsoToDateTime(stored.Text()) : std::nullopt;
            const auto want = Sought.kind() == Variant::Kind::Text ? IsoToDateTime(Sought.Text()) : std::nullopt;
            return have && want && *have == *want;
        }
        const bool numeric = Sought.kind() == Variant::Kind::Integer || Sought.kind() == Variant::Kind::Float;
        if (numeric) {
            if (stored.kind() != Variant::Kind::Integer && stored.kind() != Variant::Kind::Float) return false;
            // Compared as floating point, so that an integer 3 and a stored 3.0 are equal.
            return stored.Float() == Sought.Float();
        }
        return stored == Sought;
    }
};

String TextOf(const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Integer: return IntToStr(v.Int());
        case Variant::Kind::Float: return FloatToText(v.Float());
        case Variant::Kind::Text: return v.Text();
        default: return {};
    }
}
}  // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
    // Inactive first, so that a source asking while it is detached finds the data set closed. The
    // loop below ends only when the list is empty, so detaching a source has to take it off the
    // list.
    state_ = dsInactive;
    while (!sources_.empty()) sources_.back()->SetDataSet(nullptr);
}

std::shared_ptr<Database> TDataSet::OpenDatabase() { return Database::ForAlias(DatabaseName); }

void TDataSet::Open() {
    if (Active()) return;
    try {
        Plan plan = MakePlan();
        db_ = plan.Db;
        keyed_ = plan.Keyed;
        cursor_ = OpenCursor(plan);
        // One row has to be read before the fields are built, since a column without a declared
        // type gets its kind from the first value.
        cursor_->ReadUpTo(0);
        BuildFields();
    } catch (...) {
        // A failed opening leaves the data set closed, with no half-built fields; the cursor goes
        // before the database it reads from.
        cursor_.reset();
        db_.reset();
        ownFields_.clear();
        fields_.clear();
        throw;
    }
    state_ = dsBrowse;
    inserted_ = -1;
    modified_ = false;
    // An empty result has no current row (-1) and stands at both ends at once.
    MoveTo(cursor_->Known() > 0 ? 0 : -1, true, cursor_->Known() == 0);
    Notify(Event::Active);
}

std::unique_ptr<Cursor> TDataSet::OpenCursor(Plan& plan) {
    // The bindings are moved out, so a plan can open one cursor only.
    if (plan.Statement) return std::make_unique<Cursor>(plan.Db, plan.Statement, std::move(plan.Bindings));
    return std::make_unique<Cursor>(plan.Db, plan.Select, std::move(plan.Bindings));
}

// Drops an edit in progress without posting it; a caller that wants it kept must post first.
void TDataSet::Close() {
    if (!Active()) return;
    state_ = dsInactive;
    inserted_ = -1;
    modified_ = false;
    cursor_.reset();
    current_ = -1;
    bof_ = eof_ = true;
    record_.clear();
    fields_.clear();
    ownFields_.clear();
    // The database stays open until the next Open names it again, or another:
    // a query closed and opened at every key typed would otherwise open the
    // file, read its schema and let its page cache go each time.
    Notify(Event::Active);
}

void TDataSet::BuildFields() {
    columns_ = cursor_->Columns();
    const int count = static_cast<int>(columns_.size());
    std::vector<Variant> first;
    if (cursor_->Known() > 0) cursor_->Read(0, first);
    auto firstValue = [&](int c) { return c < static_cast<int>(first.size()) ? first[c] : Variant(); };

    fields_.clear();
    ownFields_.clear();
    if (!declaredFields_.empty()) {
        for (auto& field : declaredFields_) {
            const int column = ColumnOf(field->FieldName());
            if (column < 0) throw EDatabaseError(Format(kNoField, field->FieldName().c_str()));
            const TFieldKind actual = ColumnKind(columns_[column], firstValue(column));
            // The types must agree only where the column declares one. For an expression such as a
            // sum the declared field decides, since the first value is a weak hint: it may be
            // null, or an integer in a column of fractions.
            if (actual.Type != field->DataType() && KindFromDeclaredType(columns_[column].DeclaredType).Type != ftUnknown)
                throw EDatabaseError(Format(kFieldKind, field->FieldName().c_str(), FieldTypeName(actual.Type),
                                            FieldTypeName(field->DataType())));
            field->Bind(static_cast<int>(fields_.size()), column);
            fields_.push_back(field.get());
        }
        return;
    }
    // In a keyed result column 0 holds the row's key. It stays in the record for bookmarks but
    // gets no field, so field indexes and column numbers differ by one.
    for (int c = keyed_ ? 1 : 0; c < count; ++c) {
        auto field = std::make_unique<TField>(this, columns_[c].Name, ColumnKind(columns_[c], firstValue(c)),
                                              columns_[c].Required);
        field->Bind(static_cast<int>(fields_.size()), c);
        fields_.push_back(field.get());
        ownFields_.push_back(std::move(field));
    }
}

int TDataSet::ColumnOf(const String& fieldName) const {
    for (int c = keyed_ ? 1 : 0; c < static_cast<int>(columns_.size()); ++c)
        if (SameTextFolded(columns_[c].Name, fieldName)) return c;
    return -1;
}

TField* TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw EDatabaseError(Format(kNoField, IntToStr(index).c_str()));
    return fields_[index];
}

TField* TDataSet::FindField(const String& name) const {
    for (TField* f : fields_)
        if (SameTextFolded(f->FieldName(), name)) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(const String& name) const {
    if (TField* f = FindField(name)) return f;
    throw EDatabaseError(Format(kNoField, name.c_str()));
}

TField* TDataSet::DeclareField(const String& name, TFieldType type, int size) {
    declaredFields_.push_back(std::make_unique<TField>(this, name, TFieldKind{type, size}, false));
    return declaredFields_.back().get();
}

void TDataSet::CheckActive() const {
    if (!Active()) throw EDatabaseError(kNotOpen);
}

// Turns a position as seen from outside into a row of the cursor. With a record being inserted at
// 2, position 1 is row 1 and position 3 is row 2. Position 2 itself has no row, so callers deal
// with the inserted record first.
size_t TDataSet::CacheIndex(int index) const {
    return static_cast<size_t>(inserted_ >= 0 && index > inserted_ ? index - 1 : index);
}

// Counts the rows known so far, which is the whole result only once the cursor has met its end or
// counted the rows.
int TDataSet::ViewRows() const { return static_cast<int>(cursor_->Known()) + (inserted_ >= 0 ? 1 : 0); }

int TDataSet::RowsRead() const { return Active() ? static_cast<int>(cursor_->Held()) : 0; }

// May read on through the cursor to find out, so asking about a far position can cost as much as
// reading up to it.
bool TDataSet::HasRow(int index) {
    if (!Active() || index < 0) return false;
    if (index == inserted_) return true;
    return cursor_->Exists(CacheIndex(index));
}

void TDataSet::Load() {
    if (current_ < 0) {
        record_.assign(columns_.size(), Variant());
        return;
    }
    if (current_ == inserted_) return;  // the record being inserted is the buffer itself
    cursor_->Read(CacheIndex(current_), record_);
}

void TDataSet::MoveTo(int index, bool bof, bool eof) {
    current_ = index;
    bof_ = bof;
    eof_ = eof;
    Load();
}

// Reads through reading_, which a RowPeek can point at another row for a while. Returning a
// reference is why the null for a missing column is static.
const Variant& TDataSet::RecordValue(int column) const {
    static const Variant none;
    if (column < 0 || column >= static_cast<int>(reading_->size())) return none;
    return (*reading_)[column];
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    const int before = current_;
    MoveTo(HasRow(0) ? 0 : -1, true, !HasRow(0));
    Notify(Event::Scrolled, nullptr, current_ - before);
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    const int before = current_;
    // Makes the total known before ViewRows is asked; otherwise the last row read so far would
    // pass for the last one.
    cursor_->ReadLast();
    const int last = ViewRows() - 1;
    MoveTo(last, last < 0, true);
    Notify(Event::Scrolled, nullptr, current_ - before);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Returns how far it really moved. From position 8 of 10 rows a move by 5 stops at 9, sets eof and
// returns 1; a further move by 1 returns 0 and leaves eof set, which is what ends a loop over the
// rows.
int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    if (current_ < 0 || distance == 0) {
        bof_ = eof_ = current_ < 0;
        return 0;
    }
    const int before = current_;
    int target = current_ + distance;
    bool bof = false, eof = false;
    if (distance > 0 && !HasRow(target)) {
        // The failed HasRow has brought the cursor to its end or found the count known, so
        // ViewRows is exact here.
        target = ViewRows() - 1;
        eof = true;
    } else if (target < 0) {
        target = 0;
        bof = true;
    }
    MoveTo(target, bof, eof);
    if (target != before) Notify(Event::Scrolled, nullptr, target - before);
    return target - before;
}

int TDataSet::RecordCount() {
    CheckActive();
    // A record being inserted is not counted until it is posted.
    return static_cast<int>(cursor_->Count());
}

bool TDataSet::RecordCountKnown() const { return Active() && cursor_->CountKnown(); }

void TDataSet::CheckBrowseMode() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    // Must come before modified_ is tested: a source that answers by setting a field value turns
    // an untouched record into one to be posted.
    Notify(Event::UpdateData);
    if (modified_) Post();
    else Cancel();
}

void TDataSet::DropPending() {
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (!CanModify()) throw EDatabaseError(kReadOnly);
    db_->CheckWritable();
    // With no row to edit, editing starts a new record instead.
    if (current_ < 0) return Insert();
    // The values as read serve twice: Cancel puts them back, and WriteRecord gets them beside the
    // new ones.
    original_ = record_;
    state_ = dsEdit;
    modified_ = false;
    Notify(Event::Editing);
}

void TDataSet::Insert() {
    CheckActive();
    CheckBrowseMode();
    if (!CanModify()) throw EDatabaseError(kReadOnly);
    db_->CheckWritable();
    // The new record goes in front of the current row: at position 3 it becomes 3 and the old row
    // shows as 4. In an empty result it takes 0.
    inserted_ = std::max(current_, 0);
    current_ = inserted_;
    record_.assign(columns_.size(), Variant());
    state_ = dsInsert;
    modified_ = false;
    bof_ = eof_ = false;
    InitNewRecord();
    // Values filled in by InitNewRecord do not count as changes, so leaving the record without
    // touching it cancels it rather than posting it.
    modified_ = false;
    Notify(Event::Editing);
    Notify(Event::DataSet);
}

void TDataSet::Append() {
    CheckActive();
    CheckBrowseMode();
    if (!CanModify()) throw EDatabaseError(kReadOnly);
    db_->CheckWritable();
    cursor_->ReadLast();
    // After ReadLast every row is known, so this is the position just past the last one.
    inserted_ = static_cast<int>(cursor_->Known());
    current_ = inserted_;
    record_.assign(columns_.size(), Variant());
    state_ = dsInsert;
    bof_ = false;
    eof_ = true;
    InitNewRecord();
    modified_ = false;
    Notify(Event::Editing);
    Notify(Event::DataSet);
}

void TDataSet::SetFieldValue(TField* field, Variant value) {
    if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError(kNotEditing);
    record_.at(static_cast<size_t>(field->Column())) = std::move(value);
    modified_ = true;
    Notify(Event::Record, field);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    Notify(Event::UpdateData);
    // If this throws, the state and the buffer stay as they are and the user can correct the
    // record and post again. A null first argument means an insertion.
    const int64_t id = WriteRecord(state_ == dsEdit ? &original_ : nullptr, record_);
    state_ = dsBrowse;
    inserted_ = -1;
    modified_ = false;
    // Reading again shows the row where its order now puts it, with what the database made of the
    // values. If the result no longer contains it, the first row becomes current.
    Reopen(TBookmark{id});
    Notify(Event::Editing);
    Notify(Event::DataSet);
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    const bool wasInsert = state_ == dsInsert;
    state_ = dsBrowse;
    modified_ = false;
    if (wasInsert) {
        // Cleared before the rows are counted, or the dropped record would be counted too.
        inserted_ = -1;
        const int rows = ViewRows();
        // The position stays and so falls on the row the record stood in front of; after an Append
        // to 5 rows, position 5 becomes 4.
        MoveTo(std::min(current_, rows - 1), rows == 0, rows == 0);
    } else {
        record_ = original_;
    }
    Notify(Event::Editing);
    Notify(Event::DataSet);
}

void TDataSet::Delete() {
    CheckActive();
    // A record never posted has nothing to erase in the database.
    if (state_ == dsInsert) return Cancel();
    if (current_ < 0) throw EDatabaseError(kEmpty);
    if (!CanModify()) throw EDatabaseError(kReadOnly);
    db_->CheckWritable();
    if (state_ == dsEdit) {
        // The row is erased by its values as read, not by the edited ones, which the database has
        // never seen.
        record_ = original_;
        state_ = dsBrowse;
        modified_ = false;
        Notify(Event::Editing);
    }
    EraseRecord(record_);
    // The rows as they are now, on the row that took its place.
    const int at = current_;
    Reopen(std::nullopt);
    // Deleting the last of 5 rows leaves at as 4, which no longer exists, so row 3 becomes
    // current; deleting the only row gives -1.
    const int index = HasRow(at) ? at : at - 1;
    MoveTo(index, index <= 0, index < 0 || !HasRow(index + 1));
    Notify(Event::DataSet);
}

// A data set that does not override this and EraseRecord cannot be written to.
int64_t TDataSet::WriteRecord(const std::vector<Variant>*, const std::vector<Variant>&) {
    throw EDatabaseError(kReadOnly);
}

void TDataSet::EraseRecord(const std::vector<Variant>&) { throw EDatabaseError(kReadOnly); }

// Runs the plan afresh and goes to the bookmarked row, or to the first one. The fields are not
// rebuilt, so the new plan has to give the same columns in the same order. Sends no notice;
// callers do that once their own state is settled.
void TDataSet::Reopen(std::optional<TBookmark> keep) {
    Plan plan = MakePlan();
    // A prepared statement is the old cursor's too: that cursor lets go of it
    // first, as going later it would take the new one back to its start.
    if (cursor_ && cursor_->Runs(plan.Statement.get())) cursor_.reset();
    std::unique_ptr<Cursor> cursor;
    try {
        cursor = OpenCursor(plan);
        cursor->ReadUpTo(0);
    } catch (...) {
        if (!cursor_) Close();  // its rows went with the statement
        throw;
    }
    // The old cursor is replaced only now, so unless it had to go beforehand a failed opening
    // leaves its rows in place.
    cursor_ = std::move(cursor);
    db_ = plan.Db;
    inserted_ = -1;
    std::optional<int> at = keep ? FindRow(*keep) : std::nullopt;
    if (!at && cursor_->Known() > 0) at = 0;
    MoveTo(at.value_or(-1), !at || *at == 0, !at);
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    Reopen(current_ >= 0 ? std::optional(GetBookmark()) : std::nullopt);
    Notify(Event::DataSet);
}

// In a keyed result the bookmark is the key and finds its row again after a Refresh even if that
// has moved. Otherwise it is the row number, which may then mean another row. A record being
// inserted has none.
TBookmark TDataSet::GetBookmark() const {
    if (!Active() || current_ < 0 || current_ == inserted_) return {};
    if (keyed_) return {record_.empty() ? -1 : record_[0].Int()};
    return {static_cast<int64_t>(CacheIndex(current_))};
}

TBookmark TDataSet::RowBookmark(int index) {
    if (index == current_) return GetBookmark();
    if (index == inserted_ || !HasRow(index)) return {};
    const size_t row = CacheIndex(index);
    return {keyed_ ? cursor_->Value(row, 0).Int() : static_cast<int64_t>(row)};
}

std::optional<int> TDataSet::FindRow(const TBookmark& bookmark) {
    if (bookmark.Empty()) return std::nullopt;
    if (!keyed_) {
        const int index = static_cast<int>(bookmark.Key);
        if (!cursor_->Exists(static_cast<size_t>(index))) return std::nullopt;
        // The reverse of CacheIndex: rows from the inserted record on lie one position further.
        return inserted_ >= 0 && index >= inserted_ ? index + 1 : index;
    }
    // The key can be anywhere, so the rows are read from the first on until it turns up; a key
    // that is gone costs reading the whole result.
    for (size_t row = 0; cursor_->ReadUpTo(row); ++row)
        if (cursor_->Value(row, 0).Int() == bookmark.Key)
            return inserted_ >= 0 && static_cast<int>(row) >= inserted_ ? static_cast<int>(row) + 1 : static_cast<int>(row);
    return std::nullopt;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckActive();
    CheckBrowseMode();
    const auto at = FindRow(bookmark);
    if (!at) throw EDatabaseError(kNoRecord);
    const int before = current_;
    MoveTo(*at, false, false);
    Notify(Event::Scrolled, nullptr, current_ - before);
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) { return Active() && FindRow(bookmark).has_value(); }

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    return a.Key < b.Key ? -1 : a.Key > b.Key ? 1 : 0;
}

bool TDataSet::Locate(const String& keyFields, const Variant& keyValue, const TLocateOptions& options) {
    return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

// Looks from the first row, wherever the current one is, for a row in which every named field
// matches. When none does, the current row stays, but the whole result has been read.
bool TDataSet::Locate(const String& keyFields, const std::vector<Variant>& keyValues,
                      const TLocateOptions& options) {
    CheckActive();
    const std::vector<String> names = SplitNameList(keyFields);
    std::vector<KeyMatch> keys;
    for (const String& name : names) {
        TField* field = FieldByName(name);
        keys.push_back({field->Column(), field->DataType() == ftString,
                        field->DataType() == ftDate || field->DataType() == ftDateTime, {},
                        options.count(loCaseInsensitive) > 0,
                        options.count(loPartialKey) > 0});
    }
    if (keys.size() != keyValues.size())
        throw EDatabaseError(Format(kKeyCount, static_cast<int>(keys.size()), static_cast<int>(keyValues.size())));
    for (size_t k = 0; k < keys.size(); ++k) {
        const Variant& value = keyValues[k];
        // Sought stays null, which looks for a null in the field.
        if (value.IsNull()) continue;
        if (keys[k].IsString) {
            // Folded once here rather than at each row.
            keys[k].Sought = keys[k].CaseInsensitive ? FoldCase(TextOf(value)) : TextOf(value);
        } else {
            TField* field = FieldByName(names[k]);
            keys[k].Sought = value.kind() == Variant::Kind::Text ? ParseFieldText(field->Kind(), field->FieldName(), value.Text())
                                                                 : value;
        }
    }
    // Only after names and values have proved usable, so that a wrong argument throws before a
    // pending edit is posted.
    CheckBrowseMode();
    for (size_t row = 0; cursor_->ReadUpTo(row); ++row) {
        bool all = true;
        for (const KeyMatch& key : keys) all = all && key.Matches(cursor_->Value(row, key.Column));
        if (!all) continue;
        const int before = current_;
        MoveTo(static_cast<int>(row), false, false);
        Notify(Event::Scrolled, nullptr, current_ - before);
        return true;
    }
    return false;
}

void TDataSet::DisableControls() { ++disabled_; }

void TDataSet::EnableControls() {
    // Calls nest, so only the last one speaks, and one too many does nothing. However many changes
    // were missed, one notice goes out; Active outranks DataSet.
    if (disabled_ == 0 || --disabled_ > 0) return;
    const bool active = missedActive_, change = missedChange_;
    missedActive_ = missedChange_ = false;
    if (active) Notify(Event::Active);
    else if (change) Notify(Event::DataSet);
}

void TDataSet::Notify(TDataSource::Event event, TField* field, int distance) {
    if (disabled_ > 0) {
        if (event == Event::Active) missedActive_ = true;
        else if (event != Event::UpdateData) missedChange_ = true;
        return;
    }
    // A handler may attach or detach sources, so the loop runs over a copy, and looking each one
    // up again keeps it from calling a source that has been removed or destroyed meanwhile.
    const std::vector<TDataSource*> sources = sources_;
    for (TDataSource* source : sources)
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end())
            source->Notify(event, field, distance);
}

void TDataSet::AddSource(TDataSource* source) { sources_.push_back(source); }

void TDataSet::RemoveSource(TDataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// Lets RecordValue show another row for the life of this object without moving the current one or
// sending notices. For the current or inserted record it shows the buffer, unposted changes
// included.
TDataSet::RowPeek::RowPeek(TDataSet& dataSet, int index) : dataSet_(dataSet), previous_(dataSet.reading_) {
    if (index == dataSet.inserted_ || index == dataSet.current_) {
        dataSet.reading_ = &dataSet.record_;
        return;
    }
    // When there is no such row values_ stays empty, and each column then reads as null.
    if (dataSet.HasRow(index)) dataSet.cursor_->Read(dataSet.CacheIndex(index), values_);
    dataSet.reading_ = &values_;
}

// Puts back what was there before rather than the buffer, so peeks can nest as long as they end in
// reverse order.
TDataSet::RowPeek::~RowPeek() { dataSet_.reading_ = previous_; }
