#pragma once

#include <QString>
#include <vector>

namespace kelmaro {

// The search of the list pages: a non-empty text keeps the entries whose `name`, lower-cased,
// contains the text lower-cased (the text is not trimmed); an empty text keeps them all. Answers
// the places of the entries kept, in order.
template <typename Entry>
std::vector<int> keptByName(const std::vector<Entry>& all, const QString& text) {
    const QString wanted = text.toLower();
    std::vector<int> kept;
    kept.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (text.isEmpty() || all[i].name.toLower().contains(wanted)) kept.push_back(static_cast<int>(i));
    }
    return kept;
}

// The entries at the places, in order.
template <typename Entry>
std::vector<Entry> entriesAt(const std::vector<Entry>& all, const std::vector<int>& places) {
    std::vector<Entry> out;
    out.reserve(places.size());
    for (const int i : places) out.push_back(all[static_cast<size_t>(i)]);
    return out;
}

}  // namespace kelmaro
