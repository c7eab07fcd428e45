/*
 * Keeps name and flag pairs in a vector searched from the front; entries come in through set(), so
 * no name stands twice.
 */
#include "support/RequestMap.h"

#include <algorithm>

namespace kelmaro {

// {a: true, b: false, a: false} ends as a: false, b: false.
RequestMap::RequestMap(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

void RequestMap::set(const QString& name, bool value) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    if (found != entries_.end()) {
        found->second = value;
    } else {
        entries_.emplace_back(name, value);
    }
}

bool RequestMap::contains(const QString& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
}

// An absent name and a stored false look alike; contains() tells them apart.
bool RequestMap::value(const QString& name) const {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    return found != entries_.end() && found->second;
}

}  // namespace kelmaro
