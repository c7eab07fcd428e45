/*
 * Stores a record as a vector of key and value pairs and finds columns by scanning it. The other
 * lookups build on indexOf(), where -1 means absent and the first match wins, which matters since
 * append() does not check for repeats.
 */
#include "support/Row.h"

#include <algorithm>

namespace kelmaro {

Row::Row(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

int Row::indexOf(const QString& key) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key) return static_cast<int>(i);
    }
    return -1;
}

// With four columns and hint 2 the search order is 2, 3, 0, 1. A hint below 0 or past the end
// gives one plain scan from 0.
int Row::indexOf(const QString& key, int hint) const {
    const int n = size();
    for (int i = std::max(hint, 0); i < n; ++i) {
        if (entries_[static_cast<size_t>(i)].first == key) return i;
    }
    for (int i = 0; i < std::min(hint, n); ++i) {
        if (entries_[static_cast<size_t>(i)].first == key) return i;
    }
    return -1;
}

QVariant Row::value(const QString& key) const {
    const int i = indexOf(key);
    return i >= 0 ? entries_[static_cast<size_t>(i)].second : QVariant();
}

QVariant Row::value(const QString& key, const QVariant& fallback) const {
    const int i = indexOf(key);
    return i >= 0 ? entries_[static_cast<size_t>(i)].second : fallback;
}

// For "Recovery" at position 0 in a row of HOLEID, RECOVERY, the exact pass fails, the second
// gives 1, and the position is not used.
int Row::columnIndex(const QString& name, int position) const {
    if (const int i = indexOf(name); i >= 0) return i;
    for (int i = 0; i < size(); ++i) {
        if (keyAt(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return position >= 0 && position < size() ? position : -1;
}

QVariant Row::column(const QString& name, int position) const {
    const int i = columnIndex(name, position);
    return i >= 0 ? valueAt(i) : QVariant();
}

void Row::set(const QString& key, QVariant value) {
    const int i = indexOf(key);
    if (i >= 0) {
        entries_[static_cast<size_t>(i)].second = std::move(value);
    } else {
        entries_.emplace_back(key, std::move(value));
    }
}

// Later columns move down by one, so indexes taken before the call no longer fit.
bool Row::remove(const QString& key) {
    const int i = indexOf(key);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
    return true;
}

QStringList Row::keys() const {
    QStringList out;
    out.reserve(size());
    for (const auto& entry : entries_) out << entry.first;
    return out;
}

bool Row::operator==(const Row& other) const {
    if (entries_.size() != other.entries_.size()) return false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& a = entries_[i];
        const auto& b = other.entries_[i];
        // Two nulls are equal whatever their types, and a null never equals a value. Column order
        // counts too.
        if (a.first != b.first || a.second.isNull() != b.second.isNull()) return false;
        if (!a.second.isNull() && a.second != b.second) return false;
    }
    return true;
}

}  // namespace kelmaro
