/*
 * Reads a parameter's value as a 32-bit integer, looks parameters up by name and rebuilds the list
 * for a new set of names. Lookups ignore case and take the first match.
 */
#include "platform/data/Params.h"

#include <algorithm>

#include "platform/data/CaseFold.h"
#include "platform/data/DBError.h"
#include "platform/data/Int32.h"
#include "platform/data/Locale.h"

namespace {
const char* kNotInteger = "Параметр %s не является целым числом";
const char* kOutOfRange = "Значение %s не умещается в целое число (параметр %s)";
}  // namespace

int TParam::AsInteger() const {
    switch (value_.kind()) {
        case Variant::Kind::Null: return 0;
        case Variant::Kind::Integer:
            if (const auto i = ExactInt32(value_.Int())) return *i;
            throw EDatabaseError(Format(kOutOfRange, IntToStr(value_.Int()).c_str(), name_.c_str()));
        case Variant::Kind::Float:
            if (const auto i = NearestInt32(value_.Float())) return *i;
            throw EDatabaseError(Format(kOutOfRange, FloatToText(value_.Float()).c_str(), name_.c_str()));
        default: throw EDatabaseError(Format(kNotInteger, name_.c_str()));
    }
}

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
        // A parameter already carried over leaves a null behind, so the pointer is tested first.
        // For the names A and a, the first takes the old parameter with its value and the second
        // starts unbound.
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& p) { return p && SameTextFolded(p->Name(), name); });
        next.push_back(it != items_.end() ? std::move(*it) : std::make_unique<TParam>(name));
    }
    // Parameters whose names are gone are destroyed here; pointers to those carried over stay
    // valid, as only their owners moved.
    items_ = std::move(next);
}
