#pragma once
// A data set: a cursor over rows with a current row, browse, edit and insert
// states, fields, bookmarks and locate. Rows are read only as far as they are
// needed; the number of rows is still always right. Tables and queries
// (Table.h, Query.h) say where the rows come from and how they are written.
#include <memory>
#include <optional>
#include <set>

#include "platform/data/Cursor.h"
#include "platform/data/DBError.h"
#include "platform/data/DataSource.h"

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = std::set<TLocateOption>;

// Marks a row so that a data set can come back to it.
struct TBookmark {
    int64_t Key = -1;
    bool Empty() const { return Key < 0; }
    auto operator<=>(const TBookmark&) const = default;
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner);
    ~TDataSet() override;
    String ClassName() const override { return "TDataSet"; }

    // The alias of the database.
    String DatabaseName;

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    // Fields of the open data set, in the result's order; or, where fields
    // were declared, exactly those.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(const String& name) const;
    TField* FieldByName(const String& name) const;  // EDatabaseError when there is none
    // Declares a persistent field: from now on the data set exposes the
    // declared fields only, and opening checks that each is there with its kind.
    TField* DeclareField(const String& name, TFieldType type, int size = 0);

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns how far it moved
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return current_ < 0; }
    int RecNo() const { return current_ + 1; }
    void SetRecNo(int recNo) { MoveBy(recNo - RecNo()); }
    int RecordCount();
    // The count is known without asking the engine (every row read, or counted).
    bool RecordCountKnown() const;

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }
    virtual bool CanModify() const { return false; }
    // Re-reads the rows, staying on the current row where it still exists.
    void Refresh();
    // Closing window: what the controls hold is stored and a changed record posted.
    void SavePending() override { CheckBrowseMode(); }
    void DropPending() override;

    TBookmark GetBookmark() const;
    // The bookmark of the row at `index` (see HasRow), without moving there.
    TBookmark RowBookmark(int index);
    void GotoBookmark(const TBookmark& bookmark);
    bool BookmarkValid(const TBookmark& bookmark);
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // Moves to the first row, in the data set's order, whose fields (names
    // separated by ";") match the values. Strings match by prefix with
    // loPartialKey and without regard to case with loCaseInsensitive; other
    // values are converted to the field's kind first (EDatabaseError when
    // they do not convert). False, and no move, when no row matches.
    bool Locate(const String& keyFields, const Variant& keyValue, const TLocateOptions& options);
    bool Locate(const String& keyFields, const std::vector<Variant>& keyValues, const TLocateOptions& options);

    // Controls stop following the data set until as many EnableControls; then
    // they catch up at once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    // For data-aware controls and reports: rows by index (from 0, in order,
    // an inserted row included) without moving the current row.
    bool HasRow(int index);
    // Rows the data set holds in memory.
    int RowsRead() const;
    int CurrentIndex() const { return current_; }
    // While one lives, the fields read row `index`.
    class RowPeek {
    public:
        RowPeek(TDataSet& dataSet, int index);
        ~RowPeek();
        RowPeek(const RowPeek&) = delete;
        RowPeek& operator=(const RowPeek&) = delete;

    private:
        TDataSet& dataSet_;
        const std::vector<Variant>* previous_;
        std::vector<Variant> values_;
    };

    // For fields.
    const Variant& RecordValue(int column) const;
    void SetFieldValue(TField* field, Variant value);
    // For data sources.
    void AddSource(TDataSource* source);
    void RemoveSource(TDataSource* source);

protected:
    // Where the rows come from. `Keyed`: the first column is the row's id,
    // hidden from the fields and used for bookmarks and writing.
    struct Plan {
        std::shared_ptr<Database> Db;
        // A statement prepared for many openings, or else a statement that
        // only reads, which each opening prepares in its own state.
        std::shared_ptr<DriverStatement> Statement;
        String Select;
        std::vector<Variant> Bindings;
        bool Keyed = false;
    };
    virtual Plan MakePlan() = 0;
    // Writes the record (`old` is null for a new one) and returns its row id.
    virtual int64_t WriteRecord(const std::vector<Variant>* old, const std::vector<Variant>& values);
    virtual void EraseRecord(const std::vector<Variant>& values);
    // Fills a new record's fields before the user does (master values).
    virtual void InitNewRecord() {}
    // The database, opened as the data set says.
    virtual std::shared_ptr<Database> OpenDatabase();

    Database& Db() const { return *db_; }
    const std::vector<TColumnInfo>& Columns() const { return columns_; }
    int ColumnOf(const String& fieldName) const;
    // Runs the plan again and stands on `keep` if it is still there, else on the first row.
    void Reopen(std::optional<TBookmark> keep);
    void CheckActive() const;
    // Posts a changed record, drops an unchanged one.
    void CheckBrowseMode();

    void Notify(TDataSource::Event event, TField* field = nullptr, int distance = 0);

private:
    static std::unique_ptr<Cursor> OpenCursor(Plan& plan);
    void BuildFields();
    void Load();
    void MoveTo(int index, bool bof, bool eof);
    size_t CacheIndex(int index) const;
    int ViewRows() const;
    std::optional<int> FindRow(const TBookmark& bookmark);

    TDataSetState state_ = dsInactive;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Cursor> cursor_;
    bool keyed_ = false;
    std::vector<TColumnInfo> columns_;
    std::vector<TField*> fields_;
    std::vector<std::unique_ptr<TField>> ownFields_;       // made for one opening
    std::vector<std::unique_ptr<TField>> declaredFields_;  // kept across openings

    int current_ = -1;
    int inserted_ = -1;  // index of the row being inserted
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    std::vector<Variant> record_;
    std::vector<Variant> original_;
    const std::vector<Variant>* reading_ = &record_;

    std::vector<TDataSource*> sources_;
    int disabled_ = 0;
    bool missedActive_ = false;
    bool missedChange_ = false;
};
