#pragma once
// The rows a multi-selecting grid has selected, as bookmarks of its data set.
#include <vector>

#include "platform/data/DataSet.h"

class TBookmarkList {
public:
    explicit TBookmarkList(std::function<TDataSet*()> dataSet) : dataSet_(std::move(dataSet)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const TBookmark& Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    bool Contains(const TBookmark& bookmark) const;
    // The data set's current row.
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Toggle(const TBookmark& bookmark);
    void Clear() { items_.clear(); }

private:
    std::function<TDataSet*()> dataSet_;
    std::vector<TBookmark> items_;  // in the order of selection
};
