#include "platform/data/Params.h"

#include <algorithm>

#include "platform/data/CaseFold.h"
#include "platform/data/DBError.h"

TParam* TParams::FindParam(const String& name) const {
    for (const auto& p : items_)
        if (SameTextFolded(p->Name(), name)) return p.get();
    return nullptr;
}

TParam* TParams::ParamByName(const String& name) const {
    if (TParam* p = FindParam(name)) return p;
    throw EDatabaseError(Format("Параметр '%s' не найден", name.c_str()));
}

void TParams::Rebuild(const std::vector<String>& names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const String& name : names) {
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& p) { return p && SameTextFolded(p->Name(), name); });
        next.push_back(it != items_.end() ? std::move(*it) : std::make_unique<TParam>(name));
    }
    items_ = std::move(next);
}
