/*
 * Keeps the selected rows as a list of bookmarks, searched from the front. The data set is asked
 * for anew at each use of the current row, so the list holds no pointer to it.
 */
#include "platform/dbcontrols/BookmarkList.h"

#include <algorithm>

bool TBookmarkList::Contains(const TBookmark& bookmark) const {
    return std::find(items_.begin(), items_.end(), bookmark) != items_.end();
}

bool TBookmarkList::CurrentRowSelected() const {
    TDataSet* data = dataSet_();
    return data && data->Active() && Contains(data->GetBookmark());
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    TDataSet* data = dataSet_();
    if (!data || !data->Active() || data->IsEmpty()) return;
    const TBookmark current = data->GetBookmark();
    // Leaving when nothing changes keeps a row from being listed twice and ensures that the erase
    // below finds its element.
    if (current.Empty() || selected == Contains(current)) return;
    if (selected) items_.push_back(current);
    else items_.erase(std::find(items_.begin(), items_.end(), current));
}

void TBookmarkList::Toggle(const TBookmark& bookmark) {
    if (bookmark.Empty()) return;
    const auto at = std::find(items_.begin(), items_.end(), bookmark);
    if (at == items_.end()) items_.push_back(bookmark);
    else items_.erase(at);
}
