#pragma once
// A list of untyped pointers. It owns nothing: whoever puts objects in it
// frees them, and clearing or freeing the list leaves them alone.
#include <vector>

#include "platform/classes/Events.h"

// An index outside a list.
class EListError : public Exception {
    using Exception::Exception;
};

class TList : public TObject {
public:
    String ClassName() const override { return "TList"; }

    int Count() const { return static_cast<int>(items_.size()); }
    // Entries are counted from 0; an index outside the list throws EListError.
    void* Items(int index) const { return items_[Checked(index)]; }
    void SetItems(int index, void* item) { items_[Checked(index)] = item; }
    int Add(void* item) {
        items_.push_back(item);
        return Count() - 1;
    }
    void Delete(int index) { items_.erase(items_.begin() + static_cast<long>(Checked(index))); }
    int IndexOf(const void* item) const {
        for (int i = 0; i < Count(); ++i)
            if (items_[static_cast<size_t>(i)] == item) return i;
        return -1;
    }
    void Clear() { items_.clear(); }

private:
    size_t Checked(int index) const {
        if (index < 0 || index >= Count())
            throw EListError(Format("List index out of bounds (%d)", index));
        return static_cast<size_t>(index);
    }
    std::vector<void*> items_;
};
