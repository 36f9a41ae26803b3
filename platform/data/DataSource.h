#pragma once
// The link between a data set and what shows it. A data source passes its
// data set's events on to its data links (the data-aware controls, a detail
// table's master link) and to its own handlers.
#include <vector>

#include "platform/data/Field.h"
#include "platform/classes/Component.h"

class TDataSet;
class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

// What a data-aware control, or anything following a data set, overrides.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    // The data set behind the source, or null.
    TDataSet* DataSet() const;
    // The data set is there and open.
    bool Active() const;

    // Events, delivered while the data set's controls are enabled.
    virtual void ActiveChanged() {}            // opened or closed; fields may differ
    virtual void DataSetChanged() {}           // the rows changed: reopened, refreshed, posted, deleted
    virtual void DataSetScrolled(int /*distance*/) {}  // the current row moved
    virtual void RecordChanged(TField* /*field*/) {}  // a field of the current row changed
    virtual void EditingChanged() {}           // editing or inserting began or ended
    // Before a post: a control puts what is typed but not yet stored into its field.
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner);
    ~TDataSource() override;
    String ClassName() const override { return "TDataSource"; }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    TDataSetState State() const;
    bool Enabled = true;

    // The data set opened, moved to another row, changed its rows, or a field
    // of its current row changed (Field names it then, null otherwise).
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    // For the data set.
    enum class Event { Active, DataSet, Scrolled, Record, Editing, UpdateData };
    void Notify(Event event, TField* field = nullptr, int distance = 0);
    const std::vector<TDataLink*>& Links() const { return links_; }

private:
    friend class TDataLink;
    std::vector<TDataLink*> links_;
    TDataSet* dataSet_ = nullptr;
};
