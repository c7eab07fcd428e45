#pragma once

#include <QString>
#include <vector>

namespace kelmaro {

// The search of the list pages, made once per search text: an entry is kept when its searched
// text holds the search text, case aside; an empty search text keeps every entry. What a list
// searches by (a field, several fields, texts it keeps lower-cased) is the caller's; what differs
// between lists in the text itself is said here, as options.
class NameFilter {
public:
    // What is done to the text as typed before it is searched for.
    enum class Typed {
        AsIs,     // searched for as typed: spaces count, and a text of spaces searches
        Trimmed,  // spaces around it dropped: a text of spaces keeps every entry
    };
    // How "case aside" is read.
    enum class Case {
        Lowered,  // both texts lower-cased, then one must contain the other
        Folded,   // Qt's case-insensitive comparison (each character case-folded)
    };

    explicit NameFilter(const QString& text, Typed typed = Typed::AsIs, Case match = Case::Lowered)
        : wanted_(typed == Typed::Trimmed ? text.trimmed() : text), match_(match) {
        if (match_ == Case::Lowered) wanted_ = wanted_.toLower();
    }

    // The search text is empty: every entry is kept.
    bool keepsAll() const { return wanted_.isEmpty(); }

    // Whether an entry whose searched text is `searched` is kept.
    bool keeps(const QString& searched) const {
        if (keepsAll()) return true;
        if (match_ == Case::Folded) return searched.contains(wanted_, Qt::CaseInsensitive);
        return searched.toLower().contains(wanted_);
    }

    // The same for a searched text the list keeps lower-cased already (a list of thousands keeps
    // them so, and a keystroke lowers none of them again). Meant for Case::Lowered only.
    bool keepsLowered(const QString& lowered) const { return keepsAll() || lowered.contains(wanted_); }

private:
    QString wanted_;
    Case match_;
};

// The places of the entries of `all` (any range) that `kept(entry)` keeps, in order. An empty
// search text keeps them all without asking `kept`.
template <typename Entries, typename Kept>
std::vector<int> keptWhere(const Entries& all, const NameFilter& filter, Kept kept) {
    std::vector<int> places;
    places.reserve(static_cast<size_t>(all.size()));
    int i = 0;
    for (const auto& entry : all) {
        if (filter.keepsAll() || kept(entry)) places.push_back(i);
        ++i;
    }
    return places;
}

// The places of the entries of `all` whose searched text, `searched(entry)`, the filter keeps.
template <typename Entries, typename Searched>
std::vector<int> keptBy(const Entries& all, const NameFilter& filter, Searched searched) {
    return keptWhere(all, filter, [&filter, &searched](const auto& entry) { return filter.keeps(searched(entry)); });
}

// The places of the entries kept by their `name`, searched with the text as typed.
template <typename Entry>
std::vector<int> keptByName(const std::vector<Entry>& all, const QString& text) {
    return keptBy(all, NameFilter(text), [](const Entry& entry) -> const QString& { return entry.name; });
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
