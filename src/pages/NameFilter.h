#pragma once

#include <QString>
#include <vector>

namespace kelmaro {

// The search of the list pages: a non-empty text keeps the entries whose `name`, lower-cased,
// contains the text lower-cased (the text is not trimmed); an empty text keeps them all.
template <typename Entry>
std::vector<Entry> filterByName(const std::vector<Entry>& all, const QString& text) {
    if (text.isEmpty()) return all;
    const QString wanted = text.toLower();
    std::vector<Entry> kept;
    for (const Entry& entry : all) {
        if (entry.name.toLower().contains(wanted)) kept.push_back(entry);
    }
    return kept;
}

}  // namespace kelmaro
