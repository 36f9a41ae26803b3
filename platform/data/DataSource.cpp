/*
 * Ties a data source to one data set on one side and to its data links on the other, and passes
 * events from the first to the rest. Attaching or detaching changes the pointer before
 * ActiveChanged or Event::Active goes out, so a listener asking for the data set then sees the new
 * one. Links hear an event before the source's own handlers do.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

#include "platform/data/DataSet.h"

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == source_) return;
    if (source_) {
        auto& links = source_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    source_ = source;
    if (source_) source_->links_.push_back(this);
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Active() const { return DataSet() && DataSet()->Active(); }

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// The data set is let go while the links are still attached, so an enabled source can tell them it
// is gone. Each SetDataSource(nullptr) then erases its link from links_, which is what ends the
// loop.
TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    while (!links_.empty()) links_.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->RemoveSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AddSource(this);
    Notify(Event::Active);
}

TDataSetState TDataSource::State() const { return dataSet_ ? dataSet_->State() : dsInactive; }

void TDataSource::Notify(Event event, TField* field, int distance) {
    if (!Enabled) return;
    // A link may leave while it is told: go over a copy, asking each time.
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links) {
        // Compares pointers only, so a link destroyed during an earlier call is skipped without
        // being touched; one added meanwhile waits for the next event.
        if (std::find(links_.begin(), links_.end(), link) == links_.end()) continue;
        switch (event) {
            case Event::Active: link->ActiveChanged(); break;
            case Event::DataSet: link->DataSetChanged(); break;
            case Event::Scrolled: link->DataSetScrolled(distance); break;
            case Event::Record: link->RecordChanged(field); break;
            case Event::Editing: link->EditingChanged(); break;
            case Event::UpdateData: link->UpdateData(); break;
        }
    }
    switch (event) {
        case Event::Active:
            if (OnStateChange) OnStateChange(this);
            // Closing raises OnStateChange alone.
            if (State() != dsInactive && OnDataChange) OnDataChange(this, nullptr);
            break;
        case Event::Editing:
            if (OnStateChange) OnStateChange(this);
            break;
        case Event::UpdateData:
            if (OnUpdateData) OnUpdateData(this);
            break;
        case Event::Record:
            if (OnDataChange) OnDataChange(this, field);
            break;
        default:
            if (State() != dsInactive && OnDataChange) OnDataChange(this, nullptr);
            break;
    }
}
